// Code told from data: a code file runs on the emulated MTX, and what ran,
// with what a walk reaches from there, is listed as instructions; the rest
// as DB rows. The programs are pasmo's, from tests/code/z80.
#include "code/code_trace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "code/code_file.h"
#include "mtx/code_run.h"
#include "fixture/straight_decode.h"
#include "z80/z80_decoder.h"
#include "fixture/mtx_builder.h"
#include "mtx/assembled_program.h"
#include "support/code_lines.h"
#include "support/run_capture.h"
#include "support/test_roms.h"

namespace brivel {
namespace {

using test::ByteVector;

const char* const kFolder = "tests/code/z80";
constexpr std::uint16_t kBase = 0x8000;

std::string listing_of(const ByteVector& bytes, std::uint16_t base = kBase) {
    Options o;
    o.disassemble_code = true;
    return test::list_bytes(test::run_file(base, bytes), FileType::Run, o);
}

std::string listing_of(const std::string& program) { return listing_of(test::read_assembled(program, kFolder).bytes); }

std::string heading(unsigned length) {
    char text[64];
    std::snprintf(text, sizeof text, "Code Base: 0x8000. Code Length: 0x%04X.\n\n", length);
    return text + std::string(test::kWithoutRomsLine);
}

TEST(CodeTrace, TablesAndTextBetweenRoutinesAreData) {
    EXPECT_EQ(listing_of("tables"),
              heading(0x2F) +                                               //
                  test::code_line("0x8000  21 0D 80", "", "LD HL,#800D") +            //
                  test::code_line("0x8003  CD 25 80", "", "CALL L8025") +             //
                  test::code_line("0x8006  3A 1D 80", "", "LD A,(#801D)") +           //
                  test::code_line("0x8009  CD 2D 80", "", "CALL L802D") +             //
                  test::code_line("0x800C  C9", "", "RET") +                          //
                  test::data_line("0x800D  48 45 4c 4c", "DB \"HELLO, W\"") +         //
                  test::cells_line("0x8011  4f 2c 20 57") +  //
                  test::data_line("0x8015  4f 52 4c 44", "DB \"ORLD\"") +             //
                  test::data_line("0x8019  0d 00 01 02", "DB 13,0,1,2,3,4,5,255") +   //
                  test::cells_line("0x801D  03 04 05 ff") +  //
                  test::data_line("0x8021  00 07 08 09", "DB 0,7,8,9") +              //
                  test::code_line("0x8025  7E", "L8025:", "LD A,(HL)") +              //
                  test::code_line("0x8026  B7", "", "OR A,A") +                       //
                  test::code_line("0x8027  C8", "", "RET Z") +                        //
                  test::code_line("0x8028  D3 01", "", "OUT A,(1)") +                 //
                  test::code_line("0x802A  23", "", "INC HL") +                       //
                  test::code_line("0x802B  18 F8", "", "JR L8025") +                  //
                  test::code_line("0x802D  87", "L802D:", "ADD A,A") +                //
                  test::code_line("0x802E  C9", "", "RET") +                          //
                  "\nSymbols:\n"
                  "L8025         8025  L802D         802D  \n");
}

TEST(CodeTrace, JumpTableThroughHlIsDataButTheEntryThatRan) {
    // dispatch takes entry 1 (JP second); entries 0 and 2, and the routines
    // only they reach, never run and no walk reaches them.
    EXPECT_EQ(listing_of("jump_table"),
              heading(0x23) +                                                 //
                  test::code_line("0x8000  3E 01", "", "LD A,1") +                      //
                  test::code_line("0x8002  CD 06 80", "", "CALL L8006") +               //
                  test::code_line("0x8005  C9", "", "RET") +                            //
                  test::code_line("0x8006  21 11 80", "L8006:", "LD HL,#8011") +        //
                  test::code_line("0x8009  5F", "", "LD E,A") +                         //
                  test::code_line("0x800A  87", "", "ADD A,A") +                        //
                  test::code_line("0x800B  83", "", "ADD A,E") +                        //
                  test::code_line("0x800C  5F", "", "LD E,A") +                         //
                  test::code_line("0x800D  16 00", "", "LD D,0") +                      //
                  test::code_line("0x800F  19", "", "ADD HL,DE") +                      //
                  test::code_line("0x8010  E9", "", "LD PC,HL") +                       //
                  test::data_line("0x8011  c3 1a 80", "DB 195,26,128") +                //
                  test::code_line("0x8014  C3 1D 80", "", "JP L801D") +                 //
                  test::data_line("0x8017  c3 20 80 3e", "DB 195,32,128,62,1,201") +    //
                  test::cells_line("0x801B  01 c9") +  //
                  test::code_line("0x801D  3E 02", "L801D:", "LD A,2") +                //
                  test::code_line("0x801F  C9", "", "RET") +                            //
                  test::data_line("0x8020  3e 03 c9", "DB 62,3,201") +                  //
                  "\nSymbols:\n"
                  "L8006         8006  L801D         801D  \n");
}

TEST(CodeTrace, WhatRanWinsWhereTwoDecodesShareBytesTheLowerAddressFirst) {
    // Both LD A,37h at entry1+1 and SCF at entry2 (its second byte) ran:
    // the lower address keeps its instruction, and the call to entry2
    // lands inside it, so it keeps its number. overlap runs LD A,37h first,
    // overlap_late the SCF: the listing is the same but for the calls.
    auto call_entry1 = [](const char* at) { return test::code_line(at + std::string("  CD 07 80"), "", "CALL L8007"); };
    auto call_entry2 = [](const char* at) { return test::code_line(at + std::string("  CD 09 80"), "", "CALL #8009"); };
    const std::string rest = test::code_line("0x8006  C9", "", "RET") +              //
                             test::code_line("0x8007  AF", "L8007:", "XOR A,A") +    //
                             test::code_line("0x8008  3E 37", "", "LD A,55") +       //
                             test::code_line("0x800A  C9", "", "RET") +              //
                             "\nSymbols:\n"
                             "L8007         8007  \n";
    EXPECT_EQ(listing_of("overlap"), heading(0x0B) + call_entry1("0x8000") + call_entry2("0x8003") + rest);
    EXPECT_EQ(listing_of("overlap_late"), heading(0x0B) + call_entry2("0x8000") + call_entry1("0x8003") + rest);
}

TEST(CodeTrace, CodeThatRunsOffTheEndOfTheFileIsListedAsFarAsItGoes) {
    EXPECT_EQ(listing_of("off_end"), heading(0x05) +                                     //
                                         test::code_line("0x8000  3E 01", "", "LD A,1") +          //
                                         test::code_line("0x8002  47", "", "LD B,A") +             //
                                         test::code_line("0x8003  21 34", "", "DB 0x21,0x34") +    //
                                         "\nSymbols:\n");
}

TEST(CodeTrace, BudgetEndsTheRunBeforeAJumpThroughHl) {
    // The loop counts 327,680 times: the run's budget ends it, the jump
    // through HL is never taken and its target stays data.
    EXPECT_EQ(listing_of("long_loop"),
              heading(0x18) +                                            //
                  test::code_line("0x8000  0E 32", "", "LD C,50") +                 //
                  test::code_line("0x8002  11 00 00", "L8002:", "LD DE,#0000") +   //
                  test::code_line("0x8005  1B", "L8005:", "DEC DE") +              //
                  test::code_line("0x8006  7A", "", "LD A,D") +                    //
                  test::code_line("0x8007  B3", "", "OR A,E") +                    //
                  test::code_line("0x8008  20 FB", "", "JR NZ,L8005") +            //
                  test::code_line("0x800A  0D", "", "DEC C") +                     //
                  test::code_line("0x800B  20 F5", "", "JR NZ,L8002") +            //
                  test::code_line("0x800D  21 15 80", "", "LD HL,#8015") +         //
                  test::code_line("0x8010  E9", "", "LD PC,HL") +                  //
                  test::data_line("0x8011  50 41 44 21", "DB \"PAD!>\"") +         //
                  test::cells_line("0x8015  3e") +  //
                  test::data_line("0x8016  02 c9", "DB 2,201") +                   //
                  "\nSymbols:\n"
                  "L8002         8002  L8005         8005  \n");
}

TEST(CodeTrace, SelfRelocatingCodeIsListedWhereItRan) {
    // The copy 0x4000 higher ran from moved on; as saved, those bytes never
    // ran, and their absolute jumps fit only the copy.
    EXPECT_EQ(listing_of("relocate"),
              heading(0x1A) +                                                //
                  test::code_line("0x8000  21 00 80", "", "LD HL,#8000") +             //
                  test::code_line("0x8003  11 00 C0", "", "LD DE,#C000") +             //
                  test::code_line("0x8006  01 1A 00", "", "LD BC,#001A") +             //
                  test::code_line("0x8009  ED B0", "", "LDIR") +                       //
                  test::code_line("0x800B  C3 0E C0", "", "JP #C00E") +                //
                  test::data_line("0x800E  06 03 cd 16", "DB 6,3,205,22,192,16,251,201") +  //
                  test::cells_line("0x8012  c0 10 fb c9") +  //
                  test::data_line("0x8016  78 d3 01 c9", "DB 120,211,1,201") +         //
                  "\nSymbols:\n"
                  "\nMoved: 12 bytes from 0x800E run at 0xC00E.\n" +      //
                  test::code_line("0xC00E  06 03", "", "LD B,3") +                     //
                  test::code_line("0xC010  CD 16 C0", "LC010:", "CALL LC016") +        //
                  test::code_line("0xC013  10 FB", "", "DJNZ LC010") +                 //
                  test::code_line("0xC015  C9", "", "RET") +                           //
                  test::code_line("0xC016  78", "LC016:", "LD A,B") +                  //
                  test::code_line("0xC017  D3 01", "", "OUT A,(1)") +                  //
                  test::code_line("0xC019  C9", "", "RET") +                           //
                  "\nSymbols:\n"
                  "LC010         C010  LC016         C016  \n");
}

TEST(CodeTrace, UnpackedCodeIsListedWhereItRanAsMade) {
    // The packed pairs stay data; what they unpack to at 0xC000 is no copy
    // of the file's bytes.
    EXPECT_EQ(listing_of("unpack"),
              heading(0x1C) +                                          //
                  test::code_line("0x8000  21 15 80", "", "LD HL,#8015") +       //
                  test::code_line("0x8003  11 00 C0", "", "LD DE,#C000") +       //
                  test::code_line("0x8006  46", "L8006:", "LD B,(HL)") +         //
                  test::code_line("0x8007  23", "", "INC HL") +                  //
                  test::code_line("0x8008  78", "", "LD A,B") +                  //
                  test::code_line("0x8009  B7", "", "OR A,A") +                  //
                  test::code_line("0x800A  CA 00 C0", "", "JP Z,#C000") +        //
                  test::code_line("0x800D  7E", "", "LD A,(HL)") +               //
                  test::code_line("0x800E  23", "", "INC HL") +                  //
                  test::code_line("0x800F  12", "L800F:", "LD (DE),A") +         //
                  test::code_line("0x8010  13", "", "INC DE") +                  //
                  test::code_line("0x8011  10 FC", "", "DJNZ L800F") +           //
                  test::code_line("0x8013  18 F1", "", "JR L8006") +             //
                  test::data_line("0x8015  01 3e 03 00", "DB 1,62,3,0,1,201,0") +  //
                  test::cells_line("0x8019  01 c9 00") +  //
                  "\nSymbols:\n"
                  "L8006         8006  L800F         800F  \n"
                  "\nMade while running: 5 bytes at 0xC000.\n" +    //
                  test::code_line("0xC000  3E 00", "", "LD A,0") +               //
                  test::code_line("0xC002  00", "", "NOP") +                     //
                  test::code_line("0xC003  00", "", "NOP") +                     //
                  test::code_line("0xC004  C9", "", "RET") +                     //
                  "\nSymbols:\n");
}

TEST(CodeTrace, CopiesByLddrAndByStoresAreFoundAtTheirSources) {
    // The mover itself, in front of the routines, is not copied: each copy
    // is listed from its first instruction, with the place it came from.
    const test::AssembledProgram program = test::read_assembled("store_copy", kFolder);
    const std::string listing = listing_of(program.bytes);
    char first[64], second[64];
    std::snprintf(first, sizeof first, "\nMoved: 3 bytes from 0x%04X run at 0x%04X.\n", program.at("first"),
                  program.at("first") - 0x1000);
    std::snprintf(second, sizeof second, "\nMoved: 5 bytes from 0x%04X run at 0x9000.\n", program.at("second"));
    EXPECT_NE(listing.find(first + test::code_line("0x701F  3E 01", "", "LD A,1")), std::string::npos) << listing;
    EXPECT_NE(listing.find(second), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Made while running"), std::string::npos) << listing;
}

TEST(CodeTrace, NoListedTargetInsideTheCodeLandsInsideAListedInstruction) {
    // What telling code from data is for: decoded straight through, the
    // message after mixed's RST 10h pulls the decode out of step, and the
    // call of init lands inside an instruction. overlap is left out: both
    // its decodes ran, on purpose.
    for (const char* name : {"tables", "jump_table", "off_end", "long_loop", "relocate", "unpack", "store_copy",
                             "mixed"}) {
        const ByteVector bytes = test::read_assembled(name, kFolder).bytes;
        CodeLabels labels;
        trace_code_file(run_code_file(bytes, kBase), bytes, kBase, labels);
        std::vector<bool> inside(bytes.size(), false);
        std::vector<std::size_t> targets;
        for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
            if ((labels.marks[offset] & CodeLabels::kStart) == 0) continue;
            const Instruction in = decode(Bytes(bytes).subspan(offset), static_cast<std::uint16_t>(kBase + offset));
            for (std::size_t k = 1; k < in.present; ++k) inside[offset + k] = true;
            if (in.target) targets.push_back(static_cast<std::uint16_t>(*in.target - kBase));
        }
        for (const std::size_t target : targets) {
            if (target < bytes.size()) {
                EXPECT_FALSE(inside[target]) << name << " at " << kBase + target;
            }
        }
    }
    // The same code decoded straight through: the fault it fixes is there.
    CodeLabels straight;
    const ByteVector mixed = test::read_assembled("mixed", kFolder).bytes;
    test::decode_straight(mixed, kBase, straight);
    EXPECT_FALSE(straight.has(test::read_assembled("mixed", kFolder).at("init")));
}

// The tracer on bytes alone, with what ran given.
struct Traced {
    std::vector<std::uint16_t> starts, labels;
};

Traced trace(const ByteVector& bytes, std::vector<std::uint16_t> ran, std::vector<std::uint16_t> entries = {kBase}) {
    CodeLabels labels;
    trace_code(bytes, kBase, ran, entries, labels);
    Traced traced;
    for (std::size_t k = 0; k < labels.marks.size(); ++k) {
        const auto address = static_cast<std::uint16_t>(kBase + k);
        if (labels.marks[k] & CodeLabels::kStart) traced.starts.push_back(address);
        if (labels.has(address)) traced.labels.push_back(address);
    }
    return traced;
}

// RST 0x10, 9,000 chained controls 0x20 and one 0x01 that ends them, then a
// RET; with a JP (HL) (0xE9, which chains too) at one offset, if not 0.
ByteVector long_chain(std::size_t jp_at) {
    ByteVector bytes(9003, 0x20);
    bytes[0] = 0xD7;
    bytes[9001] = 0x01;
    bytes[9002] = 0xC9;
    if (jp_at != 0) bytes[jp_at] = 0xE9;
    return bytes;
}

TEST(CodeTrace, WalkFollowsAndStopsWhereTheInstructionsSay) {
    struct Case {
        const char* what;
        ByteVector bytes;
        std::vector<std::uint16_t> ran;
        std::vector<std::uint16_t> starts;
    };
    const Case cases[] = {
        {"stops after JP, JR, RET, RETI, RETN, JP (HL), JP (IX), HALT",
         {0xC3, 0x03, 0x80, 0x18, 0x00, 0xC9, 0xFF}, {}, {0x8000, 0x8003, 0x8005}},
        {"RETI", {0xED, 0x4D, 0x00}, {}, {0x8000}},
        {"RETN", {0xED, 0x45, 0x00}, {}, {0x8000}},
        {"JP (IX)", {0xDD, 0xE9, 0x00}, {}, {0x8000}},
        {"HALT", {0x76, 0x00}, {}, {0x8000}},
        {"conditional ones fall through", {0xC8, 0x28, 0x00, 0xC2, 0x00, 0x90, 0x10, 0x00, 0xC9},
         {}, {0x8000, 0x8001, 0x8003, 0x8006, 0x8008}},
        {"a call comes back; its target is walked",
         {0xCD, 0x05, 0x80, 0xC9, 0x00, 0xAF, 0xC9}, {}, {0x8000, 0x8003, 0x8005, 0x8006}},
        {"RST 0x28 has one byte after it", {0xEF, 0xC9, 0xAF, 0xC9}, {}, {0x8000, 0x8002, 0x8003}},
        {"RST 0x10: 0x85 and five characters", {0xD7, 0x85, 'H', 'E', 'L', 'L', 'O', 0xC9}, {}, {0x8000, 0x8007}},
        {"RST 0x10: controls with bit 5 set chain", {0xD7, 0x20, 0xA1, 'X', 0x01, 0xC9}, {}, {0x8000, 0x8005}},
        {"RST 0x10 whose bytes run past the end", {0xD7, 0x3F}, {}, {0x8000}},
        {"a jump into the bytes after RST 0x10 finds them taken",
         // RST 10h, control byte 0Ch (INC C as an instruction), JR -3 to it.
         {0xD7, 0x0C, 0x18, 0xFD}, {}, {0x8000, 0x8002}},
        {"RST 0x10 whose bytes hold what ran is not taken",
         // INC C at 0x8001 ran: the RST's byte is no control byte after it.
         {0xD7, 0x0C, 0xC9}, {0x8001}, {0x8001, 0x8002}},
        {"other restarts come back", {0xFF, 0xC9}, {}, {0x8000, 0x8001}},
        {"what ran is code though nothing reaches it", {0xC9, 0x00, 0xAF, 0xC9}, {0x8002}, {0x8000, 0x8002, 0x8003}},
        {"a walk does not take the bytes of what ran",
         // JR to 0x8003, the middle of LD A,n at 0x8002, which ran.
         {0x18, 0x01, 0x3E, 0xC9, 0xC9}, {0x8002}, {0x8000, 0x8002, 0x8004}},
        {"what ran at the lower address wins", {0x3E, 0x37, 0xC9}, {0x8001, 0x8000}, {0x8000, 0x8002}},
        {"a ran address outside the code is passed over", {0xC9}, {0x7FFF, 0x8001}, {0x8000}},
        {"a RST 0x10 whose bytes reach what ran is data, however often it is called",
         // Three CALLs of 0x800A, whose chained controls 0x20 0x20 0x3E 0x01
         // hold LD A,1 at 0x800D, which ran.
         {0xCD, 0x0A, 0x80, 0xCD, 0x0A, 0x80, 0xCD, 0x0A, 0x80, 0xC9, 0xD7, 0x20, 0x20, 0x3E, 0x01, 0xC9},
         {0x800D}, {0x8000, 0x8003, 0x8006, 0x8009, 0x800D, 0x800F}},
        {"a RST 0x10 whose 9,000 bytes reach what ran, far along them", long_chain(8600), {0x8000 + 8600},
         {0x8000 + 8600}},
        {"a RST 0x10 whose 9,000 bytes are all free", long_chain(0), {}, {0x8000, 0x8000 + 9002}},
    };
    for (const Case& c : cases) EXPECT_EQ(trace(c.bytes, c.ran).starts, c.starts) << c.what;
}

TEST(CodeTrace, LabelsOnlyOnTargetsListedAsCode) {
    // JR into data after a RET, a call into the middle of LD BC,nn, and a
    // call of a routine: only the routine gets a label.
    const ByteVector bytes{0x18, 0x07, 0xCD, 0x0B, 0x80, 0xCD, 0x0E, 0x80, 0x01, 0x00, 0x00, 0xC9, 0x00, 0x00, 0xAF,
                           0xC9};
    const Traced traced = trace(bytes, {}, {0x8002});
    EXPECT_EQ(traced.starts, (std::vector<std::uint16_t>{0x8002, 0x8005, 0x8008, 0x800B, 0x800E, 0x800F}));
    EXPECT_EQ(traced.labels, (std::vector<std::uint16_t>{0x800B, 0x800E}));
}

TEST(CodeTrace, ScreenOutputLengthFollowsTheControlBytes) {
    struct Case {
        ByteVector after;
        std::size_t length;
    };
    const Case cases[] = {
        {{0x0D}, 1},                    // a control code alone
        {{0x45}, 1},                    // a colour
        {{0xC0}, 1},                    // the characters in C and B
        {{0x83, 'A', 'B', 'C', 0}, 4},  // three characters
        {{0xA2, 'A', 'B', 0x0D}, 4},    // bit 5 set: another control follows
        {{0x2C, 0x61, 0x01}, 3},        // two chained controls
        {{0x9F}, 32},                   // 31 characters the bytes lack
        {{}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(screen_output_length(c.after), c.length);
}

}  // namespace
}  // namespace brivel
