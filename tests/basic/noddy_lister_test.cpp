// Noddy pages: the name line, the rows of 39 characters, space runs, the
// -N prefixes, the cursor, and pages whose length word cannot be trusted.
#include "basic/noddy_lister.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/hex_dump.h"
#include "common/output.h"
#include "fixture/noddy_pages.h"
#include "support/run_capture.h"
#include "support/stage_run.h"

namespace brivel {
namespace {

using test::ByteVector;
using test::NoddyPages;
using test::NoddyText;

const std::string kRule(39, '-');

using NoddyRun = test::StageRun;

// Lists region as the Noddy pages from start up to nbtop; file bytes after
// the region are there to show that none of them is read.
NoddyRun list(const ByteVector& region, std::uint16_t start, std::uint16_t nbtop, bool debug = false) {
    ByteVector file_bytes = region;
    file_bytes.insert(file_bytes.end(), 8, 0xEE);
    Options with;
    with.noddy_debug = debug;
    auto place = [&](ImageWalk& walk) {
        walk.address = start;
        walk.noddy_top = nbtop;
    };
    return test::run_stage(file_bytes, with, place, list_noddy);
}

NoddyRun list_pages(const ByteVector& pages, bool debug = false, std::uint16_t start = 0x2000) {
    return list(pages, start, static_cast<std::uint16_t>(start + pages.size()), debug);
}

// The listing of one page: name line, rule, rows, rule.
std::string page_text(const std::string& name, const std::string& rows) {
    return name + "\n" + kRule + rows + "\n" + kRule + "\n";
}

TEST(NoddyLister, WorkedPageWithDebugPrefixesAndCursorAtItsEnd) {
    ByteVector region{0x0D, 0x00, 0x48, 0x45, 0x4C, 0x4C, 0xCF, 0x41, 0x42, 0x83, 0x43, 0x44, 0xFF};
    NoddyRun run = list(region, 0x2000, 0x200D, true);
    EXPECT_EQ(run.text, "Noddy:\n[2000]: {   D}: " + page_text("HELLO", "\nAB   CD") + "\n");
    EXPECT_EQ(run.address, 0x200D);
    EXPECT_EQ(run.flushes, 1);
    EXPECT_EQ(run.position, 13u);

    EXPECT_EQ(list(region, 0x2000, 0x200D).text, "Noddy:\n" + page_text("HELLO", "\nAB   CD") + "\n");
}

TEST(NoddyLister, BuilderLaysOutTheWorkedPage) {
    ByteVector built = NoddyPages().page("HELLO", NoddyText().chars("AB").spaces(3).chars("CD")).bytes();
    EXPECT_EQ(built, (ByteVector{0x0D, 0x00, 0x48, 0x45, 0x4C, 0x4C, 0xCF, 0x41, 0x42, 0x83, 0x43, 0x44, 0xFF}));
}

TEST(NoddyLister, EmptyRegionIsHeadingAndEmptyLineAndReadsNothing) {
    NoddyRun run = list({}, 0x3000, 0x3000);
    EXPECT_EQ(run.text, "Noddy:\n\n");
    EXPECT_EQ(run.address, 0x3000);
    EXPECT_EQ(run.position, 0u);
    EXPECT_EQ(run.flushes, 1);
}

TEST(NoddyLister, PageWithoutTextHasItsRulesOnConsecutiveLines) {
    NoddyRun run = list_pages(NoddyPages().page("A").bytes());
    EXPECT_EQ(run.text, "Noddy:\nA\n" + kRule + "\n" + kRule + "\n\n");
}

TEST(NoddyLister, RowsHoldThirtyNineCharactersCountingExpandedSpaces) {
    const std::string row39(39, 'x');
    struct Case {
        const char* what;
        NoddyText text;
        std::string rows;
    } cases[] = {
        {"39 characters fill one row", NoddyText().chars(row39), "\n" + row39},
        {"a 40th character starts a second row", NoddyText().chars(row39 + "y"), "\n" + row39 + "\ny"},
        {"a run of five spaces is split across two rows",
         NoddyText().chars(std::string(37, 'x')).spaces(5).chars("z"), "\n" + std::string(37, 'x') + "  \n   z"},
        {"0x80 stands for no spaces", NoddyText().chars("A").spaces(0).chars("B"), "\nAB"},
        {"a run can fill whole rows", NoddyText().spaces(127).chars("E"),
         "\n" + std::string(39, ' ') + "\n" + std::string(39, ' ') + "\n" +
             std::string(39, ' ') + "\n" + std::string(10, ' ') + "E"},
    };
    for (const Case& c : cases) {
        NoddyRun run = list_pages(NoddyPages().page("P", c.text).bytes());
        EXPECT_EQ(run.text, "Noddy:\n" + page_text("P", c.rows) + "\n") << c.what;
    }
}

TEST(NoddyLister, ClosingByteIsNeverPrinted) {
    NoddyRun run = list_pages(NoddyPages().page("P", NoddyText().chars("T"), 'Z').bytes());
    EXPECT_EQ(run.text, "Noddy:\n" + page_text("P", "\nT") + "\n");
}

TEST(NoddyLister, NameEndsAtFirstByteWithBitSevenAndPrintsWithoutIt) {
    // 0xC1 ends the name as A; the text begins right after it.
    ByteVector region{0x07, 0x00, 0x58, 0xC1, 0x42, 0x43, 0x00};
    NoddyRun run = list_pages(region);
    EXPECT_EQ(run.text, "Noddy:\n" + page_text("XA", "\nBC") + "\n");
}

TEST(NoddyLister, PagesFollowOneAnotherAndTheCursorWrapsWithTheRegion) {
    ByteVector pages = NoddyPages().page("ONE", "first").page("TWO", "second").bytes();
    std::uint16_t start = 0xFFF0;  // the region runs over 0xFFFF
    NoddyRun run = list(pages, start, static_cast<std::uint16_t>(start + pages.size()), true);
    std::size_t first_length = 2 + 3 + 5 + 1;
    char second_prefix[32];
    std::snprintf(second_prefix, sizeof second_prefix, "[%04X]: {%4X}: ",
                  static_cast<unsigned>(static_cast<std::uint16_t>(start + first_length)), 2 + 3 + 6 + 1);
    EXPECT_EQ(run.text, "Noddy:\n[FFF0]: {   B}: " + page_text("ONE", "\nfirst") + second_prefix +
                            page_text("TWO", "\nsecond") + "\n");
    EXPECT_EQ(run.address, static_cast<std::uint16_t>(start + pages.size()));
}

TEST(NoddyLister, NameAndTextBytesAreFileBytesMadeSafeOnATerminal) {
    ByteVector pages = NoddyPages().page("B\x07", NoddyText().chars("a\x1b[2Jb")).bytes();
    std::string raw = list_pages(pages).text;
    EXPECT_EQ(raw, "Noddy:\n" + page_text("B\x07", "\na\x1b[2Jb") + "\n");

    set_terminal_safe(true);
    std::string safe = list_pages(pages).text;
    set_terminal_safe(false);
    EXPECT_EQ(safe, "Noddy:\n" + page_text("B?", "\na?[2Jb") + "\n");
}

// A page whose length word does not hold its name and closing byte, or
// reaches past NBTOP, ends the walk: the reason is printed and the rest of
// the region is dumped, so every byte still shows and the cursor reaches
// NBTOP. Nothing outside the region is read.
TEST(NoddyLister, UntrustworthyLengthStopsTheWalkAndDumpsTheRest) {
    struct Case {
        const char* what;
        ByteVector bytes;  // after one good page
        std::string message;
    } cases[] = {
        {"length 0", {0x00, 0x00, 0x41, 0xC2, 0x00}, "Noddy page of length 0 is too short for its name.\n"},
        {"length 1", {0x01, 0x00, 0x41, 0xC2, 0x00}, "Noddy page of length 1 is too short for its name.\n"},
        {"length 3, no room for a closing byte", {0x03, 0x00, 0xC1}, "Noddy page of length 3 is too short for its name.\n"},
        {"name of five bytes, length 7", {0x07, 0x00, 0x41, 0x42, 0x43, 0x44, 0xC5, 0x00},
         "Noddy page of length 7 is too short for its name.\n"},
        {"no byte ends the name inside the page", {0x06, 0x00, 0x41, 0x42, 0x43, 0x44},
         "Noddy page of length 6 is too short for its name.\n"},
        {"page reaches past NBTOP", {0x20, 0x00, 0xC1, 0x42, 0x43, 0x00},
         "Noddy page of length 32 runs past NBTOP (0x200C).\n"},
        {"name runs to the end of the region", {0x30, 0x00, 0x41, 0x42},
         "Noddy page of length 48 runs past NBTOP (0x200A).\n"},
        {"length word cut by NBTOP", {0x09}, "Noddy page of length 9 runs past NBTOP (0x2007).\n"},
    };
    ByteVector good = NoddyPages().page("G", "ok").bytes();  // 6 bytes at 0x2000
    for (const Case& c : cases) {
        ByteVector region = good;
        region.insert(region.end(), c.bytes.begin(), c.bytes.end());
        auto nbtop = static_cast<std::uint16_t>(0x2000 + region.size());
        NoddyRun run = list(region, 0x2000, nbtop, true);

        std::string dump;
        {
            OutputCapture capture;
            Region walk(c.bytes, 0x2006);
            hex_dump("Noddy bytes not listed:", walk, static_cast<std::uint16_t>(c.bytes.size()));
            dump = capture.text();
        }
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "[2006]: {%4X}: ", c.bytes.size() > 1 ? c.bytes[0] | (c.bytes[1] << 8) : c.bytes[0]);
        EXPECT_EQ(run.text, "Noddy:\n[2000]: {   6}: " + page_text("G", "\nok") + prefix + c.message + dump + "\n")
            << c.what;
        EXPECT_EQ(run.address, nbtop) << c.what;
        EXPECT_EQ(run.position, region.size()) << c.what;
    }
}

TEST(NoddyLister, RegionBelowTheCursorWrapsAndIsReadToItsEnd) {
    // nbtop below the cursor: the region, 18 bytes, reaches over 0xFFFF and
    // past the end of the file. The page is listed; what follows it (the
    // file's last bytes) is no page and is dumped, and the bytes the file
    // lacks are counted.
    ByteVector pages = NoddyPages().page("W", "x").bytes();
    NoddyRun run = list(pages, 0xFFFE, 0x0010);
    std::string listed = "Noddy:\n" + page_text("W", "\nx");
    EXPECT_EQ(run.text.substr(0, listed.size()), listed);
    std::string rest = "Noddy page of length 61166 runs past NBTOP (0x0010).\nNoddy bytes not listed:\n\t\n0x0003 EE EE ";
    EXPECT_EQ(run.text.substr(listed.size(), rest.size()), rest);
    EXPECT_TRUE(run.text.ends_with("\t........        \n\n"
                                   "The file ends 5 bytes before the end of this region.\n\n"))
        << run.text;
    EXPECT_EQ(run.address, 0x000B);
    EXPECT_EQ(run.position, pages.size() + 8);
}

}  // namespace
}  // namespace brivel
