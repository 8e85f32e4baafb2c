// The decoder against assemblers nobody here wrote: pasmo assembled
// z80/all_instructions.asm (every instruction form it knows) and z80asm the
// few undocumented forms pasmo lacks (z80/z80asm_extras.asm); z80/assemble.sh
// made the binaries and symbol files kept beside them. For each instruction
// the decoder must take exactly the bytes the assembler produced, say where
// the source sends the program (see expected_flow), and list a text equal to
// the source once the listing's own conventions are applied to it (see
// expected_text). Cut short, the same bytes are no whole instruction and
// reach nowhere.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "assem/instruction_lines.h"
#include "z80/z80_decoder.h"
#include "common/output.h"

namespace brivel {
namespace {

const std::string kDataDir = std::string(BRIVEL_SOURCE_DIR) + "/tests/z80/data/";

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string signed_text(int value) { return (value < 0 ? "-" : "+") + std::to_string(value < 0 ? -value : value); }

bool is_bit_operation(const std::string& mnemonic) {
    for (const char* m : {"rlc", "rrc", "rl", "rr", "sla", "sra", "sll", "srl", "bit", "set", "res"}) {
        if (mnemonic == m) return true;
    }
    return false;
}

std::string operand_text(const std::string& mnemonic, const std::string& operand) {
    // (ix+d): the decoder shows d unsigned, 0 to 255, except in the DD CB and
    // FD CB forms, where it is a signed displacement.
    if (operand.size() > 4 && operand[0] == '(' && operand[1] == 'i' && (operand[3] == '+' || operand[3] == '-')) {
        int d = std::stoi(operand.substr(3, operand.size() - 4));
        std::string reg = upper(operand.substr(1, 2));
        if (is_bit_operation(mnemonic)) return "(" + reg + signed_text(d) + ")";
        return "(" + reg + "+" + std::to_string(d & 0xFF) + ")";
    }
    if (operand == "ixh" || operand == "ixl" || operand == "iyh" || operand == "iyl") {
        return upper(operand.substr(0, 2)) + operand[2];
    }
    if (operand.rfind("0x", 0) == 0) return "0x" + upper(operand.substr(2));
    return upper(operand);
}

// The source line as the decoder writes it: upper case, accumulator first
// ("SUB A,B", "OUT A,(n)", "EX HL,(SP)"), the jump through HL as "LD PC,HL",
// SLL for z80asm's "sli", displacements as stored (the byte after "$+k" of a
// relative jump is k - 2), and "OUT (C),0" (ED 71) left as the two bytes.
std::string expected_text(const std::string& source) {
    std::string mnemonic = source.substr(0, source.find(' '));
    std::vector<std::string> operands;
    if (std::size_t space = source.find(' '); space != std::string::npos) {
        std::stringstream list(source.substr(space + 1));
        for (std::string operand; std::getline(list, operand, ',');) operands.push_back(operand);
    }
    if (mnemonic == "sli") mnemonic = "sll";
    if (mnemonic == "out" && operands.size() == 2 && operands[0] == "(c)" && operands[1] == "0") return "DB 0xED,0x71";
    if (mnemonic == "jp" && operands.size() == 1 && operands[0][0] == '(') {
        return "LD PC," + upper(operands[0].substr(1, 2));
    }
    if (mnemonic == "ex" && operands.size() == 2 && operands[0] == "(sp)") std::swap(operands[0], operands[1]);
    if (mnemonic == "out" && operands.size() == 2 && operands[0] != "(c)") std::swap(operands[0], operands[1]);
    if ((mnemonic == "sub" || mnemonic == "and" || mnemonic == "xor" || mnemonic == "or" || mnemonic == "cp") &&
        operands.size() == 1) {
        operands.insert(operands.begin(), "a");
    }
    if ((mnemonic == "jr" || mnemonic == "djnz") && !operands.empty() && operands.back()[0] == '$') {
        operands.back() = signed_text(std::stoi(operands.back().substr(1)) - 2);
    }
    std::string text = upper(mnemonic);
    for (std::size_t i = 0; i < operands.size(); ++i) {
        text += i == 0 ? " " : ",";
        text += operand_text(mnemonic, operands[i]);
    }
    return text;
}

TEST(Z80Assembler, ExpectedTextAppliesTheListingConventions) {
    EXPECT_EQ(expected_text("sub b"), "SUB A,B");
    EXPECT_EQ(expected_text("out (18),a"), "OUT A,(18)");
    EXPECT_EQ(expected_text("ex (sp),ix"), "EX IX,(SP)");
    EXPECT_EQ(expected_text("jp (iy)"), "LD PC,IY");
    EXPECT_EQ(expected_text("rst 0x38"), "RST 0x38");
    EXPECT_EQ(expected_text("jr nz,$-126"), "JR NZ,-128");
    EXPECT_EQ(expected_text("ld (iy-2),255"), "LD (IY+254),255");
    EXPECT_EQ(expected_text("bit 0,(iy-2)"), "BIT 0,(IY-2)");
    EXPECT_EQ(expected_text("ld ixh,iyl"), "LD IXh,IYl");
    EXPECT_EQ(expected_text("ex af,af'"), "EX AF,AF'");
}

std::vector<std::string> operands_of(const std::string& source) {
    std::vector<std::string> operands;
    if (std::size_t space = source.find(' '); space != std::string::npos) {
        std::stringstream list(source.substr(space + 1));
        for (std::string operand; std::getline(list, operand, ',');) operands.push_back(operand);
    }
    return operands;
}

struct ExpectedFlow {
    Flow flow = Flow::Next;
    bool conditional = false;
    std::optional<std::uint16_t> target;
};

// Where the source line at address sends the program, read from its
// mnemonic and operands: "jp nz,4660", "jr $-126" (the address plus k),
// "rst 0x38", "jp (ix)" (no target known), "ret c", "halt".
ExpectedFlow expected_flow(const std::string& source, std::uint16_t address) {
    const std::string mnemonic = source.substr(0, source.find(' '));
    const std::vector<std::string> operands = operands_of(source);
    const std::string last = operands.empty() ? "" : operands.back();
    auto number = [](const std::string& text) { return static_cast<std::uint16_t>(std::stoul(text, nullptr, 0)); };
    auto relative = [&](const std::string& text) {
        return static_cast<std::uint16_t>(address + std::stoi(text.substr(1)));
    };
    if (mnemonic == "jp" && last[0] == '(') return {Flow::Jump, false, std::nullopt};
    if (mnemonic == "jp") return {Flow::Jump, operands.size() == 2, number(last)};
    if (mnemonic == "jr") return {Flow::Jump, operands.size() == 2, relative(last)};
    if (mnemonic == "djnz") return {Flow::Jump, true, relative(last)};
    if (mnemonic == "call") return {Flow::Call, operands.size() == 2, number(last)};
    if (mnemonic == "rst") return {Flow::Call, false, number(last)};
    if (mnemonic == "ret") return {Flow::Return, !operands.empty(), std::nullopt};
    if (mnemonic == "reti" || mnemonic == "retn") return {Flow::Return, false, std::nullopt};
    if (mnemonic == "halt") return {Flow::Stop, false, std::nullopt};
    return {};
}

TEST(Z80Assembler, ExpectedFlowReadsTheSource) {
    EXPECT_EQ(expected_flow("jr nz,$-126", 0x100).target, 0x100 - 126);
    EXPECT_EQ(expected_flow("rst 0x38", 0).target, 0x38);
    EXPECT_TRUE(expected_flow("call pe,4660", 0).conditional);
    EXPECT_FALSE(expected_flow("jp (iy)", 0).target);
    EXPECT_EQ(expected_flow("ld a,(ix+5)", 0).flow, Flow::Next);
}

struct Listed {
    std::uint16_t offset = 0;
    std::size_t length = 0;
    std::string source;
};

std::vector<std::uint8_t> read_binary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The labelled instructions of a source ("I0001:<tab>ld b,b"), placed at the
// addresses of the assembler's symbol file: pasmo writes "I0001<tabs>EQU
// 00000H", z80asm "I0001:<tab>equ $0000". Each instruction runs up to the
// next one, the last to the end of the binary.
std::vector<Listed> read_instructions(const std::string& name, std::size_t binary_size) {
    std::map<std::string, std::string> sources;
    std::ifstream asm_file(kDataDir + name + ".asm");
    for (std::string line; std::getline(asm_file, line);) {
        std::size_t colon = line.find(":\t");
        if (line.empty() || line[0] != 'I' || colon == std::string::npos) continue;
        sources[line.substr(0, colon)] = line.substr(colon + 2);
    }
    std::map<std::uint16_t, std::string> by_address;
    std::ifstream symbols(kDataDir + name + ".sym");
    for (std::string line; std::getline(symbols, line);) {
        std::stringstream fields(line);
        std::string label, equ, value;
        if (!(fields >> label >> equ >> value)) continue;
        if (label.back() == ':') label.pop_back();
        if (value[0] == '$') value.erase(0, 1);
        if (value.back() == 'H') value.pop_back();
        by_address[static_cast<std::uint16_t>(std::stoul(value, nullptr, 16))] = label;
    }
    std::vector<Listed> listed;
    for (auto it = by_address.begin(); it != by_address.end(); ++it) {
        auto next = std::next(it);
        std::size_t end = next == by_address.end() ? binary_size : next->first;
        listed.push_back({it->first, end - it->first, sources[it->second]});
    }
    EXPECT_EQ(listed.size(), sources.size()) << name << ": every instruction has an address";
    return listed;
}

void check_against_assembler(const std::string& name) {
    std::vector<std::uint8_t> code = read_binary(kDataDir + name + ".bin");
    ASSERT_FALSE(code.empty()) << name;
    std::vector<Listed> listed = read_instructions(name, code.size());
    ASSERT_FALSE(listed.empty()) << name;
    SymbolIndex no_symbols;
    for (const Listed& entry : listed) {
        SCOPED_TRACE(name + " at " + std::to_string(entry.offset) + ": " + entry.source);
        ASSERT_FALSE(entry.source.empty());
        OutputCapture capture;
        Region walk(code, entry.offset, entry.offset);
        SymbolCursor cursor(no_symbols);
        LineBuffer lines;
        int count = disassemble_instruction(walk, 0, cursor, lines);
        lines.send();
        EXPECT_EQ(count, static_cast<int>(entry.length));
        std::string text = capture.text().substr(29, 20);
        text.erase(text.find_last_not_of(' ') + 1);
        EXPECT_EQ(text, expected_text(entry.source));

        const Bytes bytes = Bytes(code).subspan(entry.offset, entry.length);
        const Instruction in = decode(bytes, entry.offset);
        const ExpectedFlow want = expected_flow(entry.source, entry.offset);
        EXPECT_EQ(in.length, entry.length);
        EXPECT_TRUE(in.whole());
        EXPECT_EQ(in.flow, want.flow);
        EXPECT_EQ(in.conditional, want.conditional);
        EXPECT_EQ(in.target, want.target);
        EXPECT_EQ(in.falls_through(), want.flow == Flow::Next || want.flow == Flow::Call || want.conditional);
        for (std::size_t n = 0; n < entry.length; ++n) {
            const Instruction cut = decode(bytes.first(n), entry.offset);
            EXPECT_EQ(cut.present, n);
            EXPECT_FALSE(cut.whole()) << n << " bytes";
            EXPECT_FALSE(cut.target) << n << " bytes";
        }
    }
}

TEST(Z80Assembler, DecoderTakesPasmosBytesAndTextForEveryInstruction) {
    check_against_assembler("all_instructions");
}

TEST(Z80Assembler, DecoderTakesZ80asmsBytesAndTextForTheFormsPasmoLacks) {
    check_against_assembler("z80asm_extras");
}

}  // namespace
}  // namespace brivel
