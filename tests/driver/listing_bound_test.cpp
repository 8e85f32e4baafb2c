// The length of a whole listing against the bound that docs/malformed-input.md
// states for every file: at most 900 bytes of listing for each byte of the
// file, plus 6,600,000 bytes. Files built to come close to it, each listed
// with every option that adds to a listing; for the two that come closest,
// how close they come, so that the figures stay ones a file can reach.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fixture/mtx_builder.h"
#include "fixture/variable_area.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using test::ByteVector;
using test::MtxBuilder;
using test::VariableArea;

constexpr double kBytesPerFileByte = 900;
constexpr double kBytesBesides = 6'600'000;

// An .sdx image whose system-variable block holds only VARNAM up to ARRTOP.
MtxBuilder small_image() { return MtxBuilder().image_start(0xFA7B).systop(0xFACE); }

// The file of the report: one string array of 16,382 dimensions and
// 32,767 one-byte elements, named by 10,922 records that all point at it,
// 131 KB in all. Listed once per record, its elements made 11.7 TB.
ByteVector one_block_named_by_every_record() {
    std::vector<std::uint16_t> sizes(16382, 1);
    sizes.back() = 32767;
    VariableArea vars;
    vars.string_array("S", sizes, 1, std::vector<std::string>(32767, "X"));
    for (int k = 1; k < 10922; ++k) vars.sharing(0xA1 + 'S' - 'A', {}, 0);
    return vars.into(small_image()).sdx();
}

// The longest element lines per byte there can be: one-byte elements of a
// string array of 255 dimensions with a name of 256 characters.
ByteVector longest_element_lines() {
    std::vector<std::uint16_t> sizes(254, 1);
    sizes.push_back(32000);
    VariableArea vars;
    vars.string_array("S" + std::string(255, 'N'), sizes, 1, std::vector<std::string>(32000, "X"));
    return vars.into(small_image()).sdx();
}

// A variable area of nothing but 0xFF: every byte is the kind byte of an
// array "_", and its record, five of those bytes, claims 65535 dimensions.
ByteVector arrays_made_of_their_own_names() {
    ByteVector area(32768, 0xFF);
    return small_image().variables(0x0010, area, {}).sdx();
}

// A Noddy page of runs of 127 spaces, one byte each.
ByteVector noddy_page_of_spaces() {
    ByteVector page{0x00, 0x00, 'P' | 0x80};
    page.resize(60000, 0xFF);
    page.push_back(0x00);
    page[0] = static_cast<std::uint8_t>(page.size());
    page[1] = static_cast<std::uint8_t>(page.size() >> 8);
    return small_image().noddy(page).sdx();
}

// A BASIC line that claims 65535 bytes and ends, with the file, after the
// code size of an ASSEM block, followed by regions of 65535 bytes each. The
// bytes the file lacks were once listed as 65,528 NOP lines and dumps of
// zeros; now none of them is listed.
ByteVector cut_short_assem_block() {
    const ByteVector line{0xFF, 0xFF, 0x0A, 0x00, 0xC2, 0xFF, 0xFF};
    return MtxBuilder()
        .image_start(0xFA52)
        .basbot(0x0001)  // not 0, which would hide the program
        .basic(line)
        .sysvar_word(test::sysvar::BASTOP, 0xFFFF)
        .sysvar_word(test::sysvar::NBTOP, 0xFFFE)    // 65535 bytes of Noddy region
        .sysvar_word(test::sysvar::ARRTOP, 0x3FFD)   // and of array area
        .sysvar_word(test::sysvar::VARNAM, 0x0001)   // and of variable area
        .sysvar_word(test::sysvar::CALCBOT, 0x0000)
        .sysvar_word(test::sysvar::VALBOT, 0xFFFF)
        .sdx();
}

TEST(ListingBound, HostileFilesStayWithinTheStatedBound) {
    struct Case {
        const char* name;
        ByteVector file;
        // How close the listing comes, at least: bytes per byte of the file,
        // and the share of the fixed part.
        double per_file_byte;
        double of_besides;
    };
    const Case cases[] = {
        {"one block named by every record", one_block_named_by_every_record(), 0, 0},
        {"longest element lines", longest_element_lines(), 0.85 * kBytesPerFileByte, 0},
        {"arrays made of their own names", arrays_made_of_their_own_names(), 0, 0},
        {"Noddy page of spaces", noddy_page_of_spaces(), 0, 0},
        {"cut-short ASSEM block", cut_short_assem_block(), 0, 0},
    };
    Options every;
    every.show_sysvars = every.basic_debug = every.symbol_debug = every.noddy_debug = true;
    every.array_debug = every.variables_debug = true;
    for (const Case& c : cases) {
        const auto size = static_cast<double>(c.file.size());
        const auto listed = static_cast<double>(test::list_bytes(c.file, FileType::Sdx, every).size());
        EXPECT_LE(listed, kBytesPerFileByte * size + kBytesBesides) << c.name << ": " << c.file.size() << " bytes";
        EXPECT_GE(listed, c.per_file_byte * size + c.of_besides * kBytesBesides)
            << c.name << ": " << c.file.size() << " bytes";
        std::printf("%s: %zu bytes, listing %.0f (%.1f a byte)\n", c.name, c.file.size(), listed, listed / size);
    }
}

TEST(ListingBound, BytesTheFileLacksListNothing) {
    Options every;
    every.show_sysvars = every.basic_debug = every.symbol_debug = every.noddy_debug = true;
    every.array_debug = every.variables_debug = true;
    const std::string listing = test::list_bytes(cut_short_assem_block(), FileType::Sdx, every);
    EXPECT_EQ(listing.find("NOP"), std::string::npos);
    EXPECT_NE(listing.find("Code size 65535 is more than the 0 bytes left in the line.\n"), std::string::npos);
    EXPECT_TRUE(listing.ends_with("The file ends 65528 bytes before the end of this region.\n"
                                  "Noddy:\n\nBasic Variables:\nRemaining File Dump:\n\n\n"))
        << listing;
    EXPECT_LT(listing.size(), 5000u);
}

}  // namespace
}  // namespace brivel
