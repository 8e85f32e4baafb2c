// Files that are not what they claim: cut short anywhere, pointing nowhere,
// claiming more than they hold. Each lists what it can, ends with the final
// dump and status 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixture/mtx_builder.h"
#include "support/run_capture.h"

namespace brivel::test {
namespace {

// The final dump as the program prints it, written out independently:
// rows of sixteen "%02X " cells, a tab and the character column.
std::string final_dump(std::uint16_t address, const ByteVector& bytes) {
    std::string text = "Remaining File Dump:\n";
    if (bytes.empty()) return text + "\n\n";
    text += "\t\n";
    for (std::size_t row = 0; row < bytes.size(); row += 16) {
        char cell[16];
        std::snprintf(cell, sizeof cell, "0x%04X ", static_cast<unsigned>((address + row) & 0xFFFF));
        text += cell;
        std::string chars;
        for (std::size_t k = row; k < row + 16; ++k) {
            if (k < bytes.size()) {
                std::snprintf(cell, sizeof cell, "%02X ", bytes[k]);
                text += cell;
                chars += (bytes[k] >= 0x20 && bytes[k] <= 0x7E) ? static_cast<char>(bytes[k]) : '.';
            } else {
                text += "   ";
                chars += ' ';
            }
        }
        text += "\t" + chars + "\n";
    }
    return text + "\n\n";
}

std::string banner(const std::string& options) { return "brivel v0.4. Options: " + options + ". File game.\n\n"; }

ByteVector prefix(const ByteVector& bytes, std::size_t size) {
    return ByteVector(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
}

// A memory image with something in every region, to be cut short.
MtxBuilder whole_image() {
    const ByteVector line = {0x0A, 0x00, 0x0A, 0x00, 0x90, 0x22, 0x48, 0x49, 0x22, 0xFF};
    const ByteVector page = {0x0D, 0x00, 0x48, 0x45, 0x4C, 0x4C, 0xCF, 0x41, 0x42, 0x83, 0x43, 0x44, 0xFF};
    MtxBuilder builder;
    builder.name("GAME").basic(line).noddy(page).variables(0xC000, {0xC1}, {0x00, 0x00, 0x00, 0x00, 0x81});
    builder.trailer({0x54, 0x41, 0x49, 0x4C});
    return builder;
}

constexpr std::size_t kCutSizes[] = {0, 1, 3, 17, 600};

// What every memory-image listing must look like, whatever the stages print
// between the header and the end: the banner and the header first, and the
// final dump last, holding exactly the bytes that no stage took.
void expect_frame(const RunResult& result, const std::string& head, const std::string& tail) {
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output.substr(0, head.size()), head);
    ASSERT_GE(result.output.size(), head.size() + tail.size());
    EXPECT_EQ(result.output.substr(result.output.size() - tail.size()), tail);
    // The final dump's heading appears once after the header: no stage ran
    // after it, and no stage ran it twice.
    std::size_t first = result.output.find("Remaining File Dump:", head.size());
    EXPECT_EQ(first, result.output.size() - tail.size());
}

// What the stages print when every pointer leaves their regions empty, or
// when the file has ended before them: their headings.
const std::string kEmptyStages = "Basic:\n\nNoddy:\n\nBasic Variables:\n";

std::string file_ends(std::size_t missing) {
    return "The file ends " + std::to_string(missing) + " bytes before the end of this region.\n";
}

// Without debug options, a file whose regions are empty, or past its end,
// lists exactly its header, stages (when given) and the final dump.
void expect_listing(const RunResult& result, const std::string& options, const std::string& stages,
                    const std::string& head, const std::string& tail) {
    expect_frame(result, head, tail);
    bool plain = options.find_first_of("SBLNAV") == std::string::npos;  // no listing option
    if (plain && !stages.empty()) {
        EXPECT_EQ(result.output, head + stages + tail);
    }
}

TEST(CutShortFile, MtxListsItsHeaderThenWhereTheFileEndsThenHeadingsOnly) {
    const ByteVector whole = whole_image().mtx();
    // The header fields that a cut file still holds; the rest reads as zero.
    // The system-variable block, from STKLIM to 0xFB4B, is the region the
    // file ends in; no byte of the regions after it is made up.
    struct Case {
        std::size_t size;
        std::string header;
        std::size_t missing;
    };
    const std::string no_marker = "Warning: Snapshot doesn't not start with a 0xff (0x 0).\n";
    const Case cases[] = {
        {0, no_marker + "MTX Filename: ............... STKLIM: 0x0000. SYSTOP: 0xFB4B.\n\n", 0xFB4B},
        {1, "MTX Filename: ............... STKLIM: 0x0000. SYSTOP: 0xFB4B.\n\n", 0xFB4B},
        {3, "MTX Filename: GA............. STKLIM: 0x0000. SYSTOP: 0xFB4B.\n\n", 0xFB4B},
        {17, "MTX Filename: GAME            STKLIM: 0x00F2. SYSTOP: 0xFB4B.\n\n", 0xFB4B - 0x00F2},
        {600, "MTX Filename: GAME            STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n\n", 601 - (600 - 18)},
    };
    for (const Case& c : cases) {
        for (const std::string options : {"-m", "-SBLNAVa"}) {
            SCOPED_TRACE("size " + std::to_string(c.size) + " " + options);
            RunResult result = run_on_bytes({options}, prefix(whole, c.size));
            expect_listing(result, options, file_ends(c.missing) + kEmptyStages, banner(options) + c.header,
                           final_dump(0, {}));
            if (options != "-m") {
                EXPECT_EQ(result.output.find("Data After SYSVARS:"), std::string::npos);
            }
        }
    }
}

TEST(CutShortFile, SdxSaysWhereItEndsThenHeadingsOnly) {
    const ByteVector whole = whole_image().sdx();
    // Cut inside the header, the block is empty (start 0, or start 0x00F2
    // with length 0) and every region with it; from 3 bytes on the block is
    // the region the file ends in.
    struct Case {
        std::size_t size;
        std::string stages;
    };
    const Case cases[] = {{0, kEmptyStages},
                          {1, kEmptyStages},
                          {3, file_ends(0x005B - 2) + kEmptyStages},
                          {17, file_ends(601 - 13) + kEmptyStages},
                          {600, file_ends(5) + kEmptyStages}};
    for (const Case& c : cases) {
        for (const std::string options : {"-x", "-SBLNAVax"}) {
            SCOPED_TRACE("size " + std::to_string(c.size) + " " + options);
            RunResult result = run_on_bytes({options}, prefix(whole, c.size));
            expect_listing(result, options, c.stages, banner(options), final_dump(0, {}));
        }
    }
}

TEST(CutShortFile, RunDumpsTheCodeTheFileHoldsAndCountsTheRest) {
    ByteVector code(1000);
    for (std::size_t i = 0; i < code.size(); ++i) code[i] = static_cast<std::uint8_t>('A' + i % 26);
    const ByteVector whole = run_file(0x8000, code);  // code length 0x03E8
    struct Case {
        std::size_t size;
        std::uint16_t base;
        std::uint16_t length;  // as far as the header is still there
    };
    const Case cases[] = {{0, 0x0000, 0x0000}, {1, 0x0000, 0x0000}, {3, 0x8000, 0x00E8}, {17, 0x8000, 0x03E8},
                          {600, 0x8000, 0x03E8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ByteVector cut = prefix(whole, c.size);
        ByteVector shown;
        for (std::size_t i = 4; i < cut.size() && i - 4 < c.length; ++i) shown.push_back(cut[i]);
        char header[64];
        std::snprintf(header, sizeof header, "Code Base: 0x%04X. Code Length: 0x%04X.\n\n", c.base, c.length);
        RunResult result = run_on_bytes({"-r"}, cut);
        EXPECT_EQ(result.status, 0);
        const std::string end = shown.size() < c.length ? file_ends(c.length - shown.size()) : "";
        EXPECT_EQ(result.output, banner("-r") + header + final_dump(c.base, shown) + end);
    }
}

TEST(CutShortFile, FdxIsTheBannerAloneWhateverItHolds) {
    const ByteVector whole = whole_image().mtx();
    for (std::size_t size : kCutSizes) {
        SCOPED_TRACE(size);
        RunResult result = run_on_bytes({"-f"}, prefix(whole, size));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.output, banner("-f"));
    }
}

TEST(RunFile, CodeLengthBeyondTheFileReadsNothingPastItsEnd) {
    RunResult result = run_on_bytes({"-r"}, run_file_with_length(0xFFF8, 0x0020, {0x01, 0x02, 0x03}));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, banner("-r") + "Code Base: 0xFFF8. Code Length: 0x0020.\n\n" +
                                 final_dump(0xFFF8, {0x01, 0x02, 0x03}) + file_ends(29));
    // Labels of the bytes it holds wrap past 0xFFFF to 0x0008.
    RunResult wrapping = run_on_bytes({"-r"}, run_file_with_length(0xFFF8, 0x0020, ByteVector(17, 0x41)));
    EXPECT_EQ(wrapping.output, banner("-r") + "Code Base: 0xFFF8. Code Length: 0x0020.\n\n" +
                                   final_dump(0xFFF8, ByteVector(17, 0x41)) + file_ends(15));
}

TEST(RunFile, BytesAfterTheCodeAreNotListed) {
    RunResult result = run_on_bytes({"-r"}, run_file(0x8000, {0xC9, 0x00}, {0x1B, 0x1B}));
    EXPECT_EQ(result.output, banner("-r") + "Code Base: 0x8000. Code Length: 0x0002.\n\n" + final_dump(0x8000, {0xC9, 0x00}));
}

// Every pointer of the system-variable block set to one value.
MtxBuilder with_pointers(std::uint16_t value) {
    MtxBuilder builder = whole_image();
    for (std::uint16_t address : {sysvar::BASBOT, sysvar::BASTOP, sysvar::NBTOP, sysvar::VARNAM, sysvar::VALBOT,
                                  sysvar::CALCBOT, sysvar::ARRTOP}) {
        builder.sysvar_word(address, value);
    }
    return builder;
}

// The bytes that follow the system-variable block in a file.
ByteVector after_block(const ByteVector& file, std::size_t header_size, const MtxBuilder& builder) {
    std::size_t start = header_size + builder.sysvar_block().size();
    return ByteVector(file.begin() + static_cast<std::ptrdiff_t>(start), file.end());
}

TEST(PointersNowhere, AllZeroMakesEveryRegionEmptySoTheFinalDumpHoldsTheRest) {
    MtxBuilder builder = with_pointers(0x0000);
    const ByteVector mtx = builder.mtx();
    for (const std::string options : {"-m", "-SBLNAVa"}) {
        SCOPED_TRACE(options);
        RunResult result = run_on_bytes({options}, mtx);
        expect_listing(result, options, kEmptyStages,
                       banner(options) + "MTX Filename: GAME            STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n\n",
                       final_dump(0, after_block(mtx, 18, builder)));
    }
}

TEST(PointersNowhere, AllFFFFLeavesBasicAndNoddyEmptyAndTheArrayAreaTakesTheRest) {
    // BASIC and Noddy are empty; the array area then runs from 0xFFFF (its
    // offset 0x7FFF from the origin 0x8000, LSTPG being 0) up to ARRTOP
    // 0xFFFF: 0x8000 bytes, more than the file holds, so the file ends in
    // it and nothing is left for the final dump.
    const ByteVector mtx = with_pointers(0xFFFF).mtx();
    const ByteVector sdx = with_pointers(0xFFFF).sdx();
    const std::string header = "MTX Filename: GAME            STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n\n";
    const std::string stages = "Basic:\n\nNoddy:\n\n" + file_ends(0x8000 - 34) + "Basic Variables:\n";
    for (const std::string options : {"-m", "-a", "-SBLNAVa"}) {
        SCOPED_TRACE(options);
        expect_listing(run_on_bytes({options}, mtx), options, stages, banner(options) + header, final_dump(0, {}));
        std::string as_sdx = options + "x";
        expect_listing(run_on_bytes({as_sdx}, sdx), as_sdx, stages, banner(as_sdx), final_dump(0, {}));
    }
}

TEST(SdxSystop, LengthThatWrapsPastFFFFListsABlockWithoutSystemVariables) {
    // Start 0xFF00, length 0x0200: systop 0x0100, a block of 512 bytes from
    // 0xFF00 round to 0x00FF that holds none of the variables at 0xFA52, so
    // every pointer reads as zero and every later region is empty.
    ByteVector file = {0x00, 0xFF, 0x00, 0x02};
    for (int i = 0; i < 0x200; ++i) file.push_back(static_cast<std::uint8_t>(i));
    const ByteVector tail = {0x54, 0x41, 0x49, 0x4C};
    file.insert(file.end(), tail.begin(), tail.end());
    for (const std::string options : {"-x", "-SBLNAVax"}) {
        SCOPED_TRACE(options);
        RunResult result = run_on_bytes({options}, file);
        expect_listing(result, options, kEmptyStages, banner(options), final_dump(0, tail));
    }
}

TEST(SdxSystop, LengthFFFFTakesTheWholeFileIntoTheBlock) {
    // Start 0xF8F2, length 0xFFFF: systop 0xF8F1, a block of 65535 bytes that
    // swallows the rest of the file.
    ByteVector file = {0xF2, 0xF8, 0xFF, 0xFF};
    ByteVector block = whole_image().sysvar_block();
    file.insert(file.end(), block.begin(), block.end());
    file.insert(file.end(), {0x54, 0x41, 0x49, 0x4C});
    for (const std::string options : {"-x", "-SBLNAVax"}) {
        SCOPED_TRACE(options);
        RunResult result = run_on_bytes({options}, file);
        expect_frame(result, banner(options), final_dump(0, {}));
    }
}

}  // namespace
}  // namespace brivel::test
