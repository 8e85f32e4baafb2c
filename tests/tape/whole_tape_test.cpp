// -T: the save's ASSEM blocks run on the emulated MTX and every block that
// their calls of the tape routine read is listed where it loads; then the
// rest of the tape is taken apart into record padding, later saves and the
// final dump. The loaders are assembled by pasmo (tests/tape/z80/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "fixture/assem_block.h"
#include "fixture/basic_lines.h"
#include "fixture/mtx_builder.h"
#include "fixture/tape_save.h"
#include "mtx/assembled_program.h"
#include "mtx/budgets.h"
#include "support/run_capture.h"
#include "support/test_roms.h"

namespace brivel {
namespace {

using test::as_later_save;
using test::ByteVector;
using test::loader_save;
using test::read_assembled;

ByteVector assembled(const std::string& name) { return read_assembled(name, "tests/tape/z80").bytes; }

Options whole_tape(bool as_code = false) {
    Options o;
    o.whole_tape = true;
    o.disassemble_code = as_code;
    return o;
}

// The listing from the first place where marker stands on, or, when it
// stands nowhere, a line that says so and the whole listing, which then
// differs from any expected tail.
std::string listing_from(const std::string& listing, const std::string& marker) {
    const std::size_t at = listing.find(marker);
    if (at == std::string::npos) return "(no \"" + marker + "\" in the listing)\n" + listing;
    return listing.substr(at);
}

// The loader reads its second stage (24 bytes) to 0x9000 and runs it; the
// stage reads a two-byte header to 0x9014 and then as many bytes as the
// header says to 0xA000. The file is padded to its 128-byte record.
ByteVector staged_tape(const ByteVector& after = {}) {
    ByteVector tape = assembled("stage2");
    tape.insert(tape.end(), {0x06, 0x00, 0x3E, 0x2A, 0x32, 0x00, 0x91, 0xC9});
    ByteVector file = loader_save(assembled("loader"), {0x01, 0x02, 0x03, 0x04}, tape);
    while (file.size() % 128 != 0) file.push_back(0x1A);
    test::append(file, after);
    return file;
}

const char* const kLoaderListing =
    "MTX Filename: LOADER          STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"
    "\n"
    "Basic:\n"
    "\n"
    "10 ASSEM \n"
    "CODE\n"
    "\n"
    "0x4007  21 00 90             LD HL,36864                                        \n"
    "0x400A  11 18 00             LD DE,24                                           \n"
    "0x400D  3E 01                LD A,1                                             \n"
    "0x400F  32 68 FD             LD (64872),A                                       \n"
    "0x4012  CD AE 0A             CALL 2734                                          \n"
    "0x4015  C3 00 90             JP 36864                                           \n"
    "\n"
    "Symbols:\n"
    "Noddy:\n"
    "\n"
    "Basic Variables:\n";

TEST(WholeTape, ListsTheBlocksAStagedLoaderReadsThenPaddingAndALaterSave) {
    const ByteVector second = as_later_save(loader_save({0xC9}, {}, {0xAA, 0xBB}, "SECOND"));
    const std::string expected = std::string(kLoaderListing) +
        "Calculator stack: 4 bytes at 0xC000.\n"
        "\t\n"
        "0xC000 01 02 03 04                                     \t....            \n"
        "\n"
        "Run without the MTX ROMs: calls into the ROM return at once.\n"
        "\n"
        "Block 1: 24 bytes from file offset 648, loaded at 0x9000 by the code at 0x4012.\n"
        "\t\n"
        "0x9000 21 14 90 11 02 00 CD AE 0A 21 00 A0 ED 5B 14 90 \t!........!...[..\n"
        "0x9010 CD AE 0A C9 00 00 00 00                         \t........        \n"
        "\n"
        "Block 2: 2 bytes from file offset 672, loaded at 0x9014 by the code at 0x9006.\n"
        "\t\n"
        "0x9014 06 00                                           \t..              \n"
        "\n"
        "Block 3: 6 bytes from file offset 674, loaded at 0xA000 by the code at 0x9010.\n"
        "\t\n"
        "0xA000 3E 2A 32 00 91 C9                               \t>*2...          \n"
        "\n"
        "Record padding: 88 bytes of 0x1A.\n"
        "\n"
        "Save 2 at file offset 768:\n"
        "MTX Filename: SECOND          STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"
        "\n"
        "Basic:\n"
        "\n"
        "10 ASSEM \n"
        "CODE\n"
        "\n"
        "0x4007  C9                   RET                                                \n"
        "\n"
        "Symbols:\n"
        "Noddy:\n"
        "\n"
        "Basic Variables:\n"
        "Remaining File Dump:\n"
        "\t\n"
        "0x0000 AA BB                                           \t..              \n"
        "\n"
        "\n";
    EXPECT_EQ(test::list_bytes(staged_tape(second), FileType::Mtx, whole_tape()), expected);
}

TEST(WholeTape, WithDTheBlocksAreListedAsWhatRanOfThem) {
    // The second stage ran: its code is listed as code, its header word
    // (HEADER, after the RET) as data. The header block it read and the
    // block of code after it never ran: data.
    const std::string listing = test::list_bytes(staged_tape(), FileType::Mtx, whole_tape(true));
    const std::string expected =
        "Block 2: 2 bytes from file offset 672, loaded at 0x9014 by the code at 0x9006.\n"
        "0x9014  06 00                DB 6,0                                             \n"
        "\n"
        "Symbols:\n"
        "\n"
        "Block 3: 6 bytes from file offset 674, loaded at 0xA000 by the code at 0x9010.\n"
        "0xA000  3e 2a 32 00          DB 62,42,50,0,145,201                              \n"
        "0xA004  91 c9 \n"
        "\n"
        "Symbols:\n"
        "\n"
        "Record padding: 88 bytes of 0x1A.\n"
        "Remaining File Dump:\n"
        "\n"
        "\n";
    EXPECT_EQ(listing_from(listing, "Block 2:"), expected);
    EXPECT_NE(listing.find("0x9006  CD AE 0A             CALL #0AAE"), std::string::npos) << listing;
    EXPECT_NE(listing.find("0x9013  C9                   RET                                                \n"
                           "0x9014  00 00 00 00          DB 0,0,0,0      "), std::string::npos) << listing;
}

TEST(WholeTape, WithDTheCopyThatAnAssemBlockMovesAndRunsIsListedAfterTheVariables) {
    // A program written for the MTX500 on a 512: its ASSEM line copies
    // itself 0x4000 higher and goes on there. The ASSEM listing stays as it
    // is without -T and -D; the copy is listed where it ran.
    const test::AssembledProgram program = read_assembled("relocate500", "tests/tape/z80");
    const ByteVector file = loader_save(program.bytes, {}, {}, "RELOC500");
    const std::string plain = test::list_bytes(file, FileType::Mtx);
    const std::string listing = test::list_bytes(file, FileType::Mtx, whole_tape(true));
    const std::string variables = "Basic Variables:\n";
    ASSERT_NE(plain.find(variables), std::string::npos) << plain;
    const std::size_t listed = plain.find(variables) + variables.size();
    EXPECT_EQ(listing.substr(0, listed), plain.substr(0, listed));
    EXPECT_EQ(listing.substr(listed), std::string(test::kWithoutRomsLine) +
              "Moved: 12 bytes from 0x401A run at 0x801A.\n"
              "0x801A  06 03                LD B,3                                             \n"
              "0x801C  CD 22 80    L801C:   CALL L8022                                         \n"
              "0x801F  10 FB                DJNZ L801C                                         \n"
              "0x8021  C9                   RET                                                \n"
              "0x8022  78          L8022:   LD A,B                                             \n"
              "0x8023  D3 01                OUT A,(1)                                          \n"
              "0x8025  C9                   RET                                                \n"
              "\n"
              "Symbols:\n"
              "L801C         801C  L8022         8022  \n"
              "\n"
              "Remaining File Dump:\n"
              "\n"
              "\n");
    // Without -D the runs find no tape, and nothing is listed of the copy.
    EXPECT_EQ(test::list_bytes(file, FileType::Mtx, whole_tape()).find("Moved:"), std::string::npos);
}

TEST(WholeTape, WithoutTTheListingIsUnchanged) {
    const ByteVector file = staged_tape();
    const std::string plain = test::list_bytes(file, FileType::Mtx);
    EXPECT_EQ(plain.find("Block 1:"), std::string::npos);
    EXPECT_NE(plain.find("Basic Variables:\nRemaining File Dump:\n\t\n0x0000 01 02 03 04 21 14 90"), std::string::npos)
        << plain;
}

TEST(WholeTape, SaveVerifyAndALoadOfMoreThanIsLeft) {
    // The VERIFY compares the tape's first four bytes with the block's own
    // first four (XOR A / LD (0xFD68),A): the first tape matches them, the
    // second does not. The LOAD then asks for 0x1000 bytes and takes the 3
    // that are left. The SAVE reads nothing and makes no block.
    const test::AssembledProgram calls = read_assembled("calls", "tests/tape/z80");
    const ByteVector& code = calls.bytes;
    char verifies[8], loads[8];
    std::snprintf(verifies, sizeof verifies, "0x%04X", calls.at("VERIFIES"));
    std::snprintf(loads, sizeof loads, "0x%04X", calls.at("LOADS"));
    // The save's own blocks: header, system variables, then the one line
    // (length word, number, CODE token, size word, code, End record).
    const std::size_t tape_at = 18 + (0xFB4B - 0xF8F2) + 4 + 1 + 2 + code.size() + 1;
    struct Case {
        std::uint8_t first;
        const char* verdict;
    };
    for (const Case c : {Case{0xAF, "they match"}, Case{0x00, "they differ"}}) {
        ByteVector tape(code.begin(), code.begin() + 4);
        tape[0] = c.first;
        tape.insert(tape.end(), {0x11, 0x22, 0x33});
        const std::string listing = test::list_bytes(loader_save(code, {}, tape), FileType::Mtx, whole_tape());
        const std::string expected = std::string("Basic Variables:\n") + test::kWithoutRomsLine +
            "Block 1: 4 bytes from file offset " + std::to_string(tape_at) + ", verified against 0x4007 by the code at " +
            verifies + ": " + c.verdict + ".\n"
            "\t\n"
            "0x4007 " + (c.first == 0 ? "00" : "AF") + " 32 68 FD                                     \t.2h.            \n"
            "\n"
            "Block 2: 3 bytes from file offset " + std::to_string(tape_at + 4) + ", loaded at 0xB000 by the code at " +
            loads + ".\n"
            "\t\n"
            "0xB000 11 22 33                                        \t.\"3             \n"
            "\n"
            "Remaining File Dump:\n"
            "\n"
            "\n";
        EXPECT_EQ(listing_from(listing, "Basic Variables:\n"), expected) << c.verdict;
    }
}

// "The code run from 0x%04X was stopped after %u instructions.\n"
std::string stopped(std::uint16_t entry, std::uint32_t instructions) {
    char line[96];
    std::snprintf(line, sizeof line, "The code run from 0x%04X was stopped after %u instructions.\n",
                  static_cast<unsigned>(entry), static_cast<unsigned>(instructions));
    return line;
}

TEST(WholeTape, ACodeThatNeverReturnsIsStoppedByItsBudget) {
    const std::string listing =
        test::list_bytes(loader_save(assembled("endless"), {}, {0x01, 0x02}), FileType::Mtx, whole_tape());
    EXPECT_NE(listing.find("Basic Variables:\n" + std::string(test::kWithoutRomsLine) + stopped(0x4007, kTapeBudgetPerBlock) +
                           "Remaining File Dump:\n\t\n0x0000 01 02 "),
              std::string::npos)
        << listing;
}

TEST(WholeTape, TheWholeFilesBudgetEndsTheRunsOfLaterBlocks) {
    // Five lines, each an ASSEM block that jumps to itself (JR -2), ten
    // bytes a line: each takes a block's budget while the whole file's
    // lasts, and those after it none.
    test::ByteVector lines;
    for (std::uint16_t number = 10; number <= 50; number += 10) {
        test::AssemBlock block;
        block.code({0x18, 0xFE}).end();
        test::append(lines, test::assem_line(number, block));
    }
    test::MtxBuilder save;
    save.machine(test::Machine::Mtx512).basic(lines).trailer({0x01});
    const std::string listing = test::list_bytes(save.mtx(), FileType::Mtx, whole_tape());
    std::string expected = std::string("Basic Variables:\n") + test::kWithoutRomsLine;
    std::uint32_t left = kTapeBudgetTotal;
    for (std::uint16_t entry = 0x4007; entry <= 0x402F; entry = static_cast<std::uint16_t>(entry + 10)) {
        const std::uint32_t spent = std::min(left, kTapeBudgetPerBlock);
        expected += stopped(entry, spent);
        left -= spent;
    }
    expected += "Remaining File Dump:\n";
    EXPECT_NE(listing.find(expected), std::string::npos) << listing;
}

TEST(WholeTape, TheWholeFilesBudgetIsSharedByItsSaves) {
    // The first save's blocks: two that jump to themselves (JR -2) and take
    // a block's budget each, and a loop of 37,500 rounds of four
    // instructions with interrupts off (DI; LD BC,37500; DEC BC / LD A,B /
    // OR C / JR NZ; RET), 150,003 in all. The later save's block jumps to
    // itself too and has what is left of the file's budget.
    test::ByteVector lines;
    const ByteVector count_down{0xF3, 0x01, 0x7C, 0x92, 0x0B, 0x78, 0xB1, 0x20, 0xFB, 0xC9};
    std::uint16_t number = 10;
    for (const ByteVector& code : {ByteVector{0x18, 0xFE}, ByteVector{0x18, 0xFE}, count_down}) {
        test::AssemBlock block;
        block.code(code).end();
        test::append(lines, test::assem_line(number, block));
        number = static_cast<std::uint16_t>(number + 10);
    }
    test::MtxBuilder first;
    first.machine(test::Machine::Mtx512).basic(lines);
    ByteVector file = first.mtx();
    while (file.size() % 128 != 0) file.push_back(0x1A);
    // The later save's tape is not used up: without -D that would end its run.
    test::append(file, as_later_save(loader_save({0x18, 0xFE}, {}, {0x01, 0x02}, "SECOND")));
    const std::string listing = test::list_bytes(file, FileType::Mtx, whole_tape());
    const std::string expected =
        stopped(0x4007, kTapeBudgetPerBlock) + stopped(0x4011, kTapeBudgetPerBlock) + "Record padding: ";
    EXPECT_NE(listing.find(expected), std::string::npos) << listing;
    EXPECT_NE(listing.find("MTX Filename: SECOND"), std::string::npos) << listing;
    EXPECT_NE(listing_from(listing, "MTX Filename: SECOND")
                  .find(stopped(0x4007, kTapeBudgetTotal - 2 * kTapeBudgetPerBlock - 150'003)),
              std::string::npos)
        << listing;
}

TEST(WholeTape, CallsThatReadNoBytesAreCountedNotListed) {
    // Three instructions switch interrupts off and set up a LOAD; then each
    // round of the loop is five: LD HL, LD DE, the CALL, the tape routine
    // (one, as every ROM call that reads no byte) and the JR. The routine
    // runs while the count before it is below the budget:
    // 3 + 5k + 3 < budget.
    const std::string listing =
        test::list_bytes(loader_save(assembled("zero_loads"), {}, {0x01}), FileType::Mtx, whole_tape());
    const std::uint32_t calls = (kTapeBudgetPerBlock - 6 - 1) / 5 + 1;
    const std::string expected =
        "Basic Variables:\n" + std::string(test::kWithoutRomsLine) +
        "Calls of the tape routine that read no bytes: " + std::to_string(calls) + ".\n" +
        stopped(0x4007, kTapeBudgetPerBlock) +
        "Remaining File Dump:\n"
        "\t\n"
        "0x0000 01                                              \t.               \n"
        "\n"
        "\n";
    EXPECT_EQ(listing_from(listing, "Basic Variables:\n"), expected);
}

TEST(WholeTape, WhatFillsTheLastRecordIsNamedWhateverItHolds) {
    // A save whose code only returns, then what an emulator or CP/M left in
    // its last 128-byte record: one value, or bytes of several.
    struct Case {
        const char* what;
        std::uint8_t first, rest;
        const char* named;
    };
    const Case cases[] = {
        {"one value, not a usual padding byte", 0x55, 0x55, "Record padding: %u bytes of 0x55.\n"},
        {"mixed bytes", 0x1A, 0x00,
         "Record slack: %u bytes from file offset %u to the end of the file's last 128-byte record.\n"
         "Remaining File Dump:\n"},
    };
    for (const Case& c : cases) {
        ByteVector file = loader_save(ByteVector{0xC9}, {}, {});
        const auto end = static_cast<unsigned>(file.size());
        file.push_back(c.first);
        while (file.size() % 128 != 0) file.push_back(c.rest);
        char named[200];
        std::snprintf(named, sizeof named, c.named, static_cast<unsigned>(file.size() - end), end);
        const std::string listing = test::list_bytes(file, FileType::Mtx, whole_tape());
        EXPECT_NE(listing.find(std::string("Basic Variables:\n") + test::kWithoutRomsLine + named), std::string::npos) << c.what << listing;
    }
}

TEST(WholeTape, AFileThatEndsInsideTheCalculatorStackHasNoTape) {
    ByteVector file = loader_save(assembled("loader"), {0x01, 0x02, 0x03, 0x04}, {});
    file.resize(file.size() - 2);
    const std::string listing = test::list_bytes(file, FileType::Mtx, whole_tape());
    const std::string expected =
        "Basic Variables:\n"
        "Calculator stack: 4 bytes at 0xC000.\n"
        "\t\n"
        "0xC000 01 02                                           \t..              \n"
        "\n"
        "The file ends 2 bytes before the end of this region.\n"
        "Remaining File Dump:\n"
        "\n"
        "\n";
    EXPECT_EQ(listing_from(listing, "Basic Variables:\n"), expected);
}

TEST(WholeTape, AFileThatEndsInsideTheSaveListsNoTape) {
    ByteVector file = staged_tape();
    file.resize(630);  // inside the BASIC line
    const std::string listing = test::list_bytes(file, FileType::Mtx, whole_tape());
    EXPECT_EQ(listing.find("Block"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Calculator stack"), std::string::npos) << listing;
    EXPECT_NE(listing.find("The file ends "), std::string::npos) << listing;
    EXPECT_TRUE(listing.ends_with("Remaining File Dump:\n\n\n")) << listing;
}

TEST(WholeTape, AnSdxSaveRunsItsLoaderToo) {
    // The same save behind the 4-byte header of an .sdx file.
    const ByteVector mtx = staged_tape();
    ByteVector sdx;
    test::put_word(sdx, 0xF8F2);
    test::put_word(sdx, 0xFB4B - 0xF8F2);
    sdx.insert(sdx.end(), mtx.begin() + 18, mtx.end());
    const std::string listing = test::list_bytes(sdx, FileType::Sdx, whole_tape());
    EXPECT_NE(listing.find("Block 3: 6 bytes from file offset 660, loaded at 0xA000 by the code at 0x9010.\n"),
              std::string::npos)
        << listing;
}

// A program built line by line, which tells where each ASSEM line's code
// lands, and saved with a tape after it.
class TapeProgram {
public:
    TapeProgram& line(const ByteVector& record) {
        test::append(lines_, record);
        return *this;
    }
    // An ASSEM line holding code; its first code byte's address is returned.
    std::uint16_t assem(std::uint16_t number, Bytes code) {
        test::AssemBlock block;
        block.code(ByteVector(code.begin(), code.end())).end();
        const auto address = static_cast<std::uint16_t>(0x4000 + lines_.size() + 7);
        line(test::assem_line(number, block));
        return address;
    }
    test::MtxBuilder& save() { return save_.machine(test::Machine::Mtx512).basic(lines_); }
    // The file, and where its tape starts in it.
    ByteVector file(const ByteVector& tape) {
        save().trailer(tape);
        ByteVector bytes = save_.mtx();
        tape_at = bytes.size() - tape.size();
        return bytes;
    }
    std::size_t tape_at = 0;

private:
    ByteVector lines_;
    test::MtxBuilder save_;
};

// "Block n: count bytes from file offset offset, loaded at address by the code at caller.\n"
std::string block_line(unsigned n, std::size_t count, std::size_t offset, std::uint16_t address,
                       std::uint16_t caller) {
    char line[128];
    std::snprintf(line, sizeof line, "Block %u: %zu bytes from file offset %zu, loaded at 0x%04X by the code at 0x%04X.\n",
                  n, count, offset, static_cast<unsigned>(address), static_cast<unsigned>(caller));
    return line;
}

// The "Block n: ..." lines of a listing, in order.
std::string block_lines(const std::string& listing) {
    std::string lines;
    for (std::size_t at = listing.find("Block "); at != std::string::npos; at = listing.find("\nBlock ", at)) {
        if (listing[at] == '\n') ++at;
        const std::size_t end = listing.find('\n', at);
        lines += listing.substr(at, end - at + 1);
        at = end;
    }
    return lines;
}

TEST(WholeTape, BlocksAreReadInTheOrderBasicEntersItsCode) {
    using namespace test::token;
    const test::AssembledProgram entries = read_assembled("entries", "tests/tape/z80");
    const Bytes to_b000 = entries.between("TO_B000", "TO_A000", 0);
    const Bytes to_a000 = entries.between("TO_A000", "TO_9000", 0);
    const Bytes to_9000 = entries.between("TO_9000", "TO_F500", 0);
    const Bytes to_f500 = entries.between("TO_F500", "ENTRIES_END", 0);
    {
        SCOPED_TRACE("0 GOSUB 20010: line 20010's block loads before line 1's");
        TapeProgram p;
        p.line(test::basic_line(0, {GOSUB, "20010"}));
        const std::uint16_t line1 = p.assem(1, to_a000);
        p.line(test::basic_line(2, {STOP}));
        const std::uint16_t line20010 = p.assem(20010, to_b000);
        p.line(test::basic_line(20020, {RETURN}));
        const ByteVector file = p.file({0xB1, 0xB2, 0xB3, 0xA1, 0xA2});
        EXPECT_EQ(block_lines(test::list_bytes(file, FileType::Mtx, whole_tape())),
                  block_line(1, 3, p.tape_at, 0xB000, line20010 + entries.at("TO_B000_CALL")) +
                      block_line(2, 2, p.tape_at + 3, 0xA000, line1 + entries.at("TO_A000_CALL") - entries.at("TO_A000")));
    }
    {
        SCOPED_TRACE("an ASSEM line loads code that USR(36864) enters, then USER enters the system variables");
        TapeProgram p;
        const std::uint16_t line10 = p.assem(10, to_9000);
        p.line(test::basic_line(20, {LET, "A", EQUALS, USR, "(36864)"}));
        p.line(test::basic_line(30, {USER}));
        // 0xFA89: JP 0xF900, where the loader is.
        p.save().sysvar_byte(0xFA89, 0xC3).sysvar_word(0xFA8A, 0xF900);
        for (std::size_t k = 0; k < to_f500.size(); ++k) {
            p.save().sysvar_byte(static_cast<std::uint16_t>(0xF900 + k), to_f500[k]);
        }
        ByteVector tape(to_a000.begin(), to_a000.end());
        tape.insert(tape.end(), {0xA1, 0xA2, 0xF1, 0xF2, 0xF3});
        const ByteVector file = p.file(tape);
        const std::uint16_t stage_call = entries.at("TO_A000_CALL") - entries.at("TO_A000");
        const std::uint16_t user_call = entries.at("TO_F500_CALL") - entries.at("TO_F500");
        EXPECT_EQ(block_lines(test::list_bytes(file, FileType::Mtx, whole_tape())),
                  block_line(1, to_a000.size(), p.tape_at, 0x9000,
                             line10 + entries.at("TO_9000_CALL") - entries.at("TO_9000")) +
                      block_line(2, 2, p.tape_at + to_a000.size(), 0xA000, 0x9000 + stage_call) +
                      block_line(3, 3, p.tape_at + to_a000.size() + 2, 0xF500, 0xF900 + user_call));
    }
}

TEST(WholeTape, WithDAGamesInterruptHandlerIsListedAsCode) {
    // The game installs its own IM 2 handler, which only the CTC's
    // interrupt reaches: it ran, so it is code.
    const test::AssembledProgram game = read_assembled("im2_game", "tests/tape/z80");
    const std::string listing =
        test::list_bytes(loader_save(assembled("im2_loader"), {}, game.bytes), FileType::Mtx, whole_tape(true));
    EXPECT_NE(listing.find("0x9019  C9                   RET                                                \n"
                           "0x901A  E5                   PUSH HL                                            \n"
                           "0x901B  21 23 90             LD HL,#9023                                        \n"
                           "0x901E  34                   INC (HL)                                           \n"
                           "0x901F  E1                   POP HL                                             \n"
                           "0x9020  FB                   EI                                                 \n"
                           "0x9021  ED 4D                RETI                                               \n"
                           "0x9023  00 00 00 00          DB 0,"),
              std::string::npos)
        << listing;
}

TEST(WholeTape, WithDABlockLoadedOverByALaterOneIsDataWhereOnlyTheLaterOnesCodeRan) {
    // Two blocks of 8 bytes to 0x9000, then a jump there: the first holds
    // data that would read as LD A,n four times, the second code that ran.
    const test::AssembledProgram loader = read_assembled("overwrite", "tests/tape/z80");
    const ByteVector tape{0x3E, 0x11, 0x3E, 0x22, 0x3E, 0x33, 0x3E, 0x44, 0x3E, 0x01, 0x32, 0x00, 0x91, 0xC9, 0x00, 0x00};
    const ByteVector file = loader_save(loader.bytes, {}, tape);
    const std::size_t tape_at = file.size() - tape.size();
    const std::string listing = test::list_bytes(file, FileType::Mtx, whole_tape(true));
    EXPECT_EQ(listing_from(listing, "Block 1:"),
              block_line(1, 8, tape_at, 0x9000, loader.at("FIRST")) +
                  "0x9000  3e 11 3e 22          DB 62,17,62,34                                     \n"
                  "0x9004  3e 33 3e 44          DB \">3>D\"                                          \n"
                  "\n"
                  "Symbols:\n"
                  "\n" +
                  block_line(2, 8, tape_at + 8, 0x9000, loader.at("SECOND")) +
                  "0x9000  3E 01                LD A,1                                             \n"
                  "0x9002  32 00 91             LD (#9100),A                                       \n"
                  "0x9005  C9                   RET                                                \n"
                  "0x9006  00 00                DB 0,0                                             \n"
                  "\n"
                  "Symbols:\n"
                  "\n"
                  "Remaining File Dump:\n"
                  "\n"
                  "\n");
}

TEST(WholeTape, ALaterSaveWithTheShortHeaderOfAFirstOneIsListedToo) {
    // The second save's header is the 18-byte form of a .mtx file's first
    // save: right after the first save, or after its record padding.
    const ByteVector second = loader_save({0xC9}, {}, {0xAA, 0xBB}, "SECOND");
    for (const bool padded : {false, true}) {
        SCOPED_TRACE(padded ? "after the padding" : "right after the first save");
        ByteVector file = loader_save({0xC9}, {}, {});
        if (padded) {
            while (file.size() % 128 != 0) file.push_back(0x00);
        }
        const std::size_t offset = file.size();
        test::append(file, second);
        const std::string listing = test::list_bytes(file, FileType::Mtx, whole_tape());
        EXPECT_NE(listing.find("Save 2 at file offset " + std::to_string(offset) +
                               ":\nMTX Filename: SECOND          STKLIM: 0xF8F2. SYSTOP: 0xFB4B.\n"),
                  std::string::npos)
            << listing;
        EXPECT_TRUE(listing.ends_with("Remaining File Dump:\n\t\n"
                                      "0x0000 AA BB                                           \t..              \n"
                                      "\n\n"))
            << listing;
    }
}

TEST(WholeTape, WithDCodeCopiedBackWhereItWasLoadedIsMovedFromWhereItCameFrom) {
    // The same code loaded to 0x9000 and to 0xA000; the first place is
    // cleared, then the code is copied back there from the second and runs
    // (LD A,1 / LD (0x9134),A / RET, then two bytes that do not).
    const ByteVector code{0x3E, 0x01, 0x32, 0x34, 0x91, 0xC9, 0xC9, 0xC9};
    ByteVector tape = code;
    test::append(tape, code);
    const std::string listing =
        test::list_bytes(loader_save(assembled("copy_back"), {}, tape), FileType::Mtx, whole_tape(true));
    EXPECT_NE(listing.find("Moved: 6 bytes from 0xA000 run at 0x9000.\n"), std::string::npos) << listing;
}

}  // namespace
}  // namespace brivel
