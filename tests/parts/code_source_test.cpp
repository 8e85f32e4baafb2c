// Code written as source must assemble back to its bytes under assemblers
// nobody here wrote: pasmo, and z80asm where its dialect allows. The
// decoder's test data (every instruction form pasmo knows, the undocumented
// ones z80asm knows) is written as all code; the code files of the trace
// tests as -D tells their code from data, after running them.
#include "parts/code_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "code/code_file.h"
#include "mtx/code_run.h"
#include "support/run_capture.h"
#include "z80/z80_decoder.h"

namespace brivel {
namespace {

using test::TempDir;
using ByteVector = std::vector<std::uint8_t>;

ByteVector read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes the assembler makes of source; empty, with its messages in
// errors, when it fails.
ByteVector assemble(const std::string& source, AsmDialect dialect, std::string& errors) {
    TempDir dir;
    const std::string asm_path = dir.path("code.asm");
    const std::string bin_path = dir.path("code.bin");
    const std::string log_path = dir.path("log");
    std::ofstream(asm_path) << source;
    const std::string command = dialect == AsmDialect::Pasmo
                                    ? "pasmo --bin " + asm_path + " " + bin_path + " >" + log_path + " 2>&1"
                                    : "z80asm -o " + bin_path + " " + asm_path + " >" + log_path + " 2>&1";
    const int status = std::system(command.c_str());
    const ByteVector log = read_file(log_path);
    errors.assign(log.begin(), log.end());
    return status == 0 ? read_file(bin_path) : ByteVector{};
}

// Every byte an instruction's, decoded straight through from the first.
CodeLabels straight_through(const ByteVector& code, std::uint16_t base) {
    CodeLabels marks;
    marks.base = base;
    marks.marks.assign(code.size(), 0);
    for (std::size_t offset = 0; offset < code.size();) {
        marks.marks[offset] |= CodeLabels::kStart;
        offset += decode(Bytes(code).subspan(offset), static_cast<std::uint16_t>(base + offset)).present;
    }
    return marks;
}

void expect_round_trip(const ByteVector& code, const CodeLabels& marks, AsmDialect dialect, const std::string& what) {
    const std::string source = code_source(code, marks, dialect);
    std::string errors;
    const ByteVector back = assemble(source, dialect, errors);
    EXPECT_EQ(back, code) << what << " under " << (dialect == AsmDialect::Pasmo ? "pasmo" : "z80asm") << "\n"
                          << errors << source;
}

const std::string kSourceDir = BRIVEL_SOURCE_DIR;

TEST(CodeSource, EveryInstructionFormAssemblesBack) {
    const ByteVector pasmo_forms = read_file(kSourceDir + "/tests/z80/data/all_instructions.bin");
    ASSERT_FALSE(pasmo_forms.empty());
    expect_round_trip(pasmo_forms, straight_through(pasmo_forms, 0), AsmDialect::Pasmo, "all_instructions.bin");
    // z80asm lacks IXh and its like: the source gives their bytes instead.
    expect_round_trip(pasmo_forms, straight_through(pasmo_forms, 0), AsmDialect::Z80asm, "all_instructions.bin");
    const ByteVector z80asm_forms = read_file(kSourceDir + "/tests/z80/data/z80asm_extras.bin");
    ASSERT_FALSE(z80asm_forms.empty());
    for (const AsmDialect dialect : {AsmDialect::Pasmo, AsmDialect::Z80asm}) {
        expect_round_trip(z80asm_forms, straight_through(z80asm_forms, 0), dialect, "z80asm_extras.bin");
    }
}

// Every byte value after each prefix, decoded straight through at an
// address where the jumps land in and out of the code: the encodings no
// text gives back (a lone prefix, ED duplicates, SLL, DD before an
// instruction without HL) must come back as their bytes.
TEST(CodeSource, EveryOpcodeAfterEveryPrefixAssemblesBack) {
    ByteVector code;
    for (const ByteVector& prefix : {ByteVector{}, ByteVector{0xCB}, ByteVector{0xED}, ByteVector{0xDD},
                                    ByteVector{0xFD}, ByteVector{0xDD, 0xCB, 0x85}, ByteVector{0xFD, 0xCB, 0x7F}}) {
        for (unsigned op = 0; op < 256; ++op) {
            code.insert(code.end(), prefix.begin(), prefix.end());
            code.push_back(static_cast<std::uint8_t>(op));
            // Operand bytes that are no prefix, so that each form stands alone.
            code.insert(code.end(), {0x12, 0x80});
        }
    }
    code.push_back(0xDD);  // a prefix the code's end leaves alone
    for (const AsmDialect dialect : {AsmDialect::Pasmo, AsmDialect::Z80asm}) {
        expect_round_trip(code, straight_through(code, 0x8000), dialect, "every opcode");
    }
}

TEST(CodeSource, TracedCodeFilesAssembleBack) {
    for (const char* name :
         {"tables", "jump_table", "overlap", "off_end", "long_loop", "relocate", "unpack", "store_copy", "mixed",
          "junk_copies", "changed_copy"}) {
        const ByteVector code = read_file(kSourceDir + "/tests/code/z80/" + name + ".bin");
        ASSERT_FALSE(code.empty()) << name;
        CodeLabels marks;
        trace_code_file(run_code_file(code, 0x8000), code, 0x8000, marks);
        for (const AsmDialect dialect : {AsmDialect::Pasmo, AsmDialect::Z80asm}) {
            expect_round_trip(code, marks, dialect, name);
        }
    }
}

// The lines written for a few instructions, each alone at 0x8000.
TEST(CodeSource, WritesZilogSpellingsNamesAndBytes) {
    struct Case {
        ByteVector code;
        std::vector<std::string> lines;  // each a whole line of the source
    };
    const Case cases[] = {
        {{0xB8}, {"\tCP B"}},
        {{0xD3, 0x01}, {"\tOUT (1),A"}},
        {{0xE9}, {"\tJP (HL)"}},
        {{0xFD, 0xE9}, {"\tJP (IY)"}},
        {{0xE3}, {"\tEX (SP),HL"}},
        {{0xDD, 0x77, 0xFD}, {"\tLD (IX-3),A"}},
        {{0xFD, 0xCB, 0x05, 0xC6}, {"\tSET 0,(IY+5)"}},
        {{0xDD, 0x7C}, {"\tLD A,IXh"}},
        // System variables by name, ROM entries and other places outside.
        {{0x2A, 0x7F, 0xFA}, {"CALCBOT:\tEQU 0xFA7F", "\tLD HL,(CALCBOT)"}},
        {{0xCD, 0xAE, 0x0A}, {"ROM_0AAE:\tEQU 0x0AAE", "\tCALL ROM_0AAE"}},
        {{0xC3, 0x00, 0xC0}, {"LC000:\tEQU 0xC000", "\tJP LC000"}},
        {{0xD7}, {"\tRST 0x10"}},
        // A label where a jump lands.
        {{0x00, 0x18, 0xFD}, {"L8000:\tNOP", "\tJR L8000"}},
        // Encodings that an assembler writes otherwise, or not at all.
        {{0xED, 0x6B, 0x00, 0x90}, {"\tDEFB 237,107,0,144"}},
        {{0xCB, 0x30}, {"\tDEFB 203,48"}},
        {{0xED, 0x70}, {"\tDEFB 237,112"}},
        {{0xDD, 0x00}, {"\tDEFB 221,0"}},
        {{0xDD}, {"\tDEFB 221"}},
    };
    for (const Case& c : cases) {
        const std::string source = code_source(c.code, straight_through(c.code, 0x8000));
        for (const std::string& line : c.lines) {
            EXPECT_NE(source.find("\n" + line + "\n"), std::string::npos) << line << "\n" << source;
        }
        EXPECT_NE(source.find("\tORG 0x8000\n"), std::string::npos) << source;
    }
}

// Data: a text stands quoted only where both assemblers read it back as
// it is; a double quote and a backslash are numbers.
TEST(CodeSource, QuotesOnlyTextThatReadsBackUnchanged) {
    const std::string text = "HI \"THERE\" A\\B; IT'S ME";
    ByteVector code{0xC9};  // RET, then the data
    code.insert(code.end(), text.begin(), text.end());
    CodeLabels marks;
    marks.base = 0x8000;
    marks.marks.assign(code.size(), 0);
    marks.marks[0] = CodeLabels::kStart;
    const std::string source = code_source(code, marks);
    EXPECT_NE(source.find("\tDEFB \"THERE\"\n"), std::string::npos) << source;
    EXPECT_NE(source.find("\tDEFB \"B; IT'S \"\n"), std::string::npos) << source;
    EXPECT_EQ(source.find("\\"), std::string::npos) << source;
    for (const AsmDialect dialect : {AsmDialect::Pasmo, AsmDialect::Z80asm}) {
        expect_round_trip(code, marks, dialect, "text");
    }
}

}  // namespace
}  // namespace brivel
