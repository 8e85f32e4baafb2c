// A .run file's code listed as Z80 instructions with -D: labels of its own
// where its jumps land, words and addresses in the MTX assembler's
// hexadecimal, and code that the file or the code's end cuts short.
#include "code/code_file.h"
#include "fixture/straight_decode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fixture/demo_example.h"
#include "fixture/mtx_builder.h"
#include "support/code_lines.h"
#include "support/run_capture.h"
#include "support/test_roms.h"

namespace brivel {
namespace {

using test::ByteVector;

const std::string kDataDir = std::string(BRIVEL_SOURCE_DIR) + "/tests/z80/data/";

ByteVector read_data(const std::string& name) {
    std::ifstream in(kDataDir + name, std::ios::binary);
    return ByteVector(std::istreambuf_iterator<char>(in), {});
}

Options disassemble() {
    Options o;
    o.disassemble_code = true;
    return o;
}

std::string list_code(std::uint16_t base, const ByteVector& code) {
    return test::list_bytes(test::run_file(base, code), FileType::Run, disassemble());
}

// The instruction texts of the listing of the code as saved, one per line,
// from the text column: up to its labels, before any code that ran where
// the code moved or made it.
std::vector<std::string> texts(const std::string& listing) {
    std::vector<std::string> found;
    std::istringstream lines(listing.substr(0, listing.find("\nSymbols:\n")));
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind("0x", 0) != 0 || l.size() < 49) continue;
        std::string text = l.substr(29, 20);
        text.erase(text.find_last_not_of(' ') + 1);
        found.push_back(text);
    }
    return found;
}

TEST(CodeFile, AssembledCodeListsWithItsOwnLabels) {
    // code_file.asm, assembled by pasmo at 0x8000: its labels start, again,
    // skip and count are reached by the code; the byte after RST 0x10 is
    // the screen output's, and 0xC000 lies outside the code.
    const ByteVector code = read_data("code_file.bin");
    ASSERT_EQ(code.size(), 31u);
    const test::RunResult run = test::run_on_bytes({"-rD"}, test::run_file(0x8000, code, {0x11, 0x22}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "brivel v0.4. Options: -rD. File game.\n\n"
                          "Code Base: 0x8000. Code Length: 0x001F.\n\n" + std::string(test::kWithoutRomsLine) +
                              test::code_line("0x8000  06 0A", "L8000:", "LD B,10") +
                              test::code_line("0x8002  CD 18 80", "L8002:", "CALL L8018") +
                              test::code_line("0x8005  10 FB", "", "DJNZ L8002") +
                              test::code_line("0x8007  20 03", "", "JR NZ,L800C") +
                              test::code_line("0x8009  21 52 FA", "", "LD HL,#FA52") +
                              test::code_line("0x800C  32 7A FA", "L800C:", "LD (#FA7A),A") +
                              test::code_line("0x800F  DA 00 C0", "", "JP C,#C000") +
                              test::code_line("0x8012  D7", "", "RST #10") +
                              // The ROM's screen output reads C3, a control
                              // code alone, and returns after it.
                              test::data_line("0x8013  c3", "DB 195") +
                              test::code_line("0x8014  17", "", "RLA") +
                              test::code_line("0x8015  80", "", "ADD A,B") +
                              test::code_line("0x8016  3E 55", "", "LD A,85") +
                              test::code_line("0x8018  DD 77 05", "L8018:", "LD (IX+5),A") +
                              test::code_line("0x801B  18 E3", "", "JR L8000") +
                              // After JR nothing runs or is reached.
                              test::data_line("0x801D  c3 00", "DB 195,0") +
                              "\nSymbols:\n"
                              "L8000         8000  L8002         8002  L800C         800C  L8018         8018  \n");
}

TEST(CodeFile, LabelsStandWhereTheAssemblerPutTheTargets) {
    // The assembler's own symbol file: each label that the code jumps to or
    // calls has its line, and the one only loaded from (next) has none.
    std::ifstream symbols(kDataDir + "code_file.sym");
    ASSERT_TRUE(symbols);
    const std::string listing = list_code(0x8000, read_data("code_file.bin"));
    std::vector<std::string> names;
    for (std::string name, equ, value; symbols >> name >> equ >> value;) {
        const std::string address = value.substr(1, 4);  // "08002H"
        const bool labelled = listing.find("L" + address + ":") != std::string::npos;
        EXPECT_EQ(labelled, name != "next") << name;
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"again", "count", "next", "skip", "start"}));
}

TEST(CodeFile, OperandsOfEachKind) {
    struct Case {
        std::uint16_t base;
        ByteVector code;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        // Words are hexadecimal, bytes and index displacements decimal.
        {0x8000, {0x21, 0x00, 0x00, 0x3E, 0xFF, 0xDD, 0x36, 0xFE, 0x0A}, {"LD HL,#0000", "LD A,255", "LD (IX+254),10"}},
        {0x8000, {0xED, 0x43, 0x34, 0x12, 0xD3, 0x10}, {"LD (#1234),BC", "OUT A,(16)"}},
        // The d of DD CB d op stays a signed displacement.
        {0x8000, {0xFD, 0xCB, 0xFE, 0x46}, {"BIT 0,(IY-2)"}},
        // A relative jump lands after its own bytes, a prefix included.
        {0x8000, {0xDD, 0x18, 0x05}, {"JR #8008"}},
        {0x8000, {0x38, 0x80}, {"JR C,#7F82"}},
        // Across the top of memory.
        {0x0000, {0x18, 0xFC}, {"JR #FFFE"}},
        {0xFFFE, {0x18, 0x00, 0x00}, {"JR L0000", "NOP"}},
        // Conditional calls and jumps, and a jump that reaches itself.
        {0x8000, {0xC4, 0x03, 0x80, 0xCA, 0x03, 0x80}, {"CALL NZ,L8003", "JP Z,L8003"}},
        {0x8000, {0x18, 0xFE}, {"JR L8000"}},
        // A restart into the code gets its label; the jump through HL has no
        // address to name.
        {0x0030, {0xFF, 0, 0, 0, 0, 0, 0, 0, 0xE9}, {"RST L0038", "NOP", "NOP", "NOP", "NOP", "NOP", "NOP", "NOP",
                                                     "LD PC,HL"}},
        // A prefix followed by a prefix ends after the two.
        {0x8000, {0xDD, 0xC3, 0x00, 0x80}, {"JP L8000"}},
        {0x8000, {0xDD, 0xED, 0xB0}, {"PFX_ED", "OR A,B"}},
        // The end of the code cuts an instruction: its bytes, as data.
        {0x8000, {0xCD, 0x00}, {"DB 0xCD,0x00"}},
        {0x8000, {0x18}, {"DB 0x18"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(list_code(c.base, c.code)), c.texts) << "code at " << c.base;
    }
}

TEST(CodeFile, PlacesFoundOnlyWhereAnInstructionStarts) {
    // 0x8000 JR +1 lands on the second byte of LD A,n; 0x8004 JP 0x8006
    // on the instruction after it; 0x8007 CALL 0x8009 past the end.
    const ByteVector code{0x18, 0x01, 0x3E, 0x00, 0xC3, 0x07, 0x80, 0xCD, 0x0A, 0x80};
    CodeLabels labels;
    test::decode_straight(code, 0x8000, labels);
    std::vector<std::uint16_t> found;
    for (std::uint32_t a = 0x7FF0; a < 0x8020; ++a) {
        if (labels.has(static_cast<std::uint16_t>(a))) found.push_back(static_cast<std::uint16_t>(a));
    }
    EXPECT_EQ(found, (std::vector<std::uint16_t>{0x8007}));
    // Listed, the JR's target is where the run went: the 3E before it is data.
    EXPECT_EQ(texts(list_code(0x8000, code)),
              (std::vector<std::string>{"JR L8003", "DB 62", "NOP", "JP L8007", "CALL #800A"}));
}

TEST(CodeFile, JumpCutShortByTheEndOfTheCodeReachesNothing) {
    // Code at 0: each last instruction lacks a byte of its address, which
    // read as zero would be 0x0000, where the first instruction starts.
    const ByteVector cases[] = {
        {0x00, 0xC3},
        {0x00, 0xC3, 0x00},
        {0x00, 0xCD, 0x00},
        {0x00, 0xDA, 0x00},
    };
    for (const ByteVector& code : cases) {
        const std::string listing = list_code(0x0000, code);
        EXPECT_EQ(listing.find("L0000"), std::string::npos) << listing;
        EXPECT_EQ(listing.substr(listing.size() - 10), "\nSymbols:\n") << listing;
    }
}

TEST(CodeFile, CodeOfLengthZeroListsNoLineAndNoLabel) {
    EXPECT_EQ(list_code(0x8000, {}), std::string("Code Base: 0x8000. Code Length: 0x0000.\n\n") + test::kWithoutRomsLine + "\nSymbols:\n");
}

TEST(CodeFile, FileThatEndsBeforeTheCodeIsListedAsFarAsItGoes) {
    // The header promises 8 bytes; the file holds 4, the last two a JP cut
    // short. The missing bytes are not listed as code.
    const std::string listing =
        test::list_bytes(test::run_file_with_length(0x8000, 8, {0x3E, 0x55, 0xC3, 0x00}), FileType::Run,
                         disassemble());
    EXPECT_EQ(listing, "Code Base: 0x8000. Code Length: 0x0008.\n\n" + std::string(test::kWithoutRomsLine) + test::code_line("0x8000  3E 55", "", "LD A,85") +
                           test::code_line("0x8002  C3 00", "", "DB 0xC3,0x00") +
                           "Code length 8 is more than the 4 bytes left in the file.\n"
                           "\nSymbols:\n");
}

TEST(CodeFile, SymbolRowsHoldFourLabels) {
    // Five instructions that each jump to the next, and a last one: five
    // labels, a row of four and a row of one.
    ByteVector code;
    for (int k = 0; k < 5; ++k) test::append(code, {0x18, 0x00});
    code.push_back(0xC9);
    const std::string listing = list_code(0x9000, code);
    EXPECT_EQ(listing.substr(listing.find("\nSymbols:\n")),
              "\nSymbols:\n"
              "L9002         9002  L9004         9004  L9006         9006  L9008         9008  \n"
              "L900A         900A  \n");
}

TEST(CodeFile, OptionChangesNothingForTheOtherKinds) {
    const ByteVector demo = test::demo::demo_mtx();
    EXPECT_EQ(test::list_bytes(demo, FileType::Mtx, disassemble()), test::list_bytes(demo, FileType::Mtx));
    EXPECT_EQ(test::list_bytes(demo, FileType::Sdx, disassemble()), test::list_bytes(demo, FileType::Sdx));
    EXPECT_EQ(test::list_bytes(demo, FileType::Fdx, disassemble()), "");
    // Without -D a .run file is still its hex dump.
    EXPECT_NE(test::list_bytes(test::run_file(0x8000, {0xC9}), FileType::Run).find("Remaining File Dump:"),
              std::string::npos);
}

}  // namespace
}  // namespace brivel
