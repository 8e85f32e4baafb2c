// One instruction or data item per call: prefixes, operand order and
// formats, symbol names in place of numbers, columns and their cuts, and
// instructions that the end of the line cuts short.
#include "assem/instruction_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "common/output.h"
#include "fixture/assem_block.h"

namespace brivel {
namespace {

using test::AssemBlock;
using test::ByteVector;

// One call as the ASSEM block makes it, its lines handed on at once.
int list_one(Region& walk, std::uint16_t base, const SymbolIndex& symbols) {
    SymbolCursor cursor(symbols);
    LineBuffer lines;
    const int count = disassemble_instruction(walk, base, cursor, lines);
    lines.send();
    return count;
}

struct Decoded {
    std::string output;
    int count = 0;
    std::uint16_t index = 0;
    std::uint16_t address = 0;
};

Decoded decode(const ByteVector& bytes, const ByteVector& table = {}, std::uint16_t address = 0x8000,
               std::uint16_t base = 0x8000, std::uint16_t start = 0) {
    SymbolIndex symbols;
    build_symbol_index(table, static_cast<std::uint16_t>(table.size()), symbols);
    OutputCapture capture;
    Decoded d;
    Region walk(bytes, address, start);
    d.count = list_one(walk, base, symbols);
    d.index = walk.index();
    d.address = walk.address();
    d.output = capture.text();
    return d;
}

// The columns of an instruction line.
std::string hex_column(const std::string& line) { return line.substr(8, 11); }
std::string label_column(const std::string& line) { return line.substr(20, 8); }
std::string text_column(const std::string& line) {
    std::string text = line.substr(29, 20);
    return text.erase(text.find_last_not_of(' ') + 1);
}
std::string comment_column(const std::string& line) { return line.substr(50, 30); }

TEST(Decoder, InstructionLineLayout) {
    ByteVector table = AssemBlock().label(0, "START").comment(0, "load five").table();
    Decoded d = decode({0x3E, 0x05}, table);
    EXPECT_EQ(d.output, "0x8000  3E 05       START:   LD A,5" + std::string(15, ' ') + " ;load five" +
                            std::string(19, ' ') + "\n");
    EXPECT_EQ(d.output.size(), 81u);
    EXPECT_EQ(d.count, 2);
    EXPECT_EQ(d.index, 2);
}

struct Case {
    ByteVector bytes;
    const char* text;
    int count;
};

TEST(Decoder, TemplatesPrefixesAndOperandFormats) {
    const Case cases[] = {
        {{0x00}, "NOP", 1},
        {{0xED, 0x00}, "DB 0xED,0x00", 2},
        {{0xED, 0xB0}, "LDIR", 2},
        {{0xED, 0x43, 0x34, 0x12}, "LD (4660),BC", 4},
        {{0xCB, 0x36}, "SLL (HL)", 2},
        {{0xDD, 0x29}, "ADD IX,IX", 2},
        {{0xFD, 0x65}, "LD IYh,IYl", 2},
        {{0xDD, 0xE9}, "LD PC,IX", 2},
        {{0xDD, 0xEB}, "EX DE,IX", 2},
        {{0xDD, 0xC6, 0x05}, "ADD 5", 3},
        {{0xDD, 0xCB, 0x05, 0x06}, "RLC (IX+5)", 4},
        {{0xFD, 0xCB, 0xFE, 0x46}, "BIT 0,(IY-2)", 4},
        {{0xDD, 0xCB, 0x05, 0x00}, "RLC B", 4},
        {{0xDD, 0xCB, 0x80, 0xFE}, "SET 7,(IX-128)", 4},
        {{0xDD, 0x36, 0xFF, 0x0A}, "LD (IX+255),10", 4},
        {{0xFD, 0x7E, 0x00}, "LD A,(IY+0)", 3},
        {{0xDD, 0x21, 0x34, 0x12}, "LD IX,4660", 4},
        {{0x21, 0xFF, 0xFF}, "LD HL,65535", 3},
        {{0xC3, 0x00, 0x00}, "JP 0", 3},
        {{0x3E, 0xFF}, "LD A,255", 2},
        {{0xD3, 0x10}, "OUT A,(16)", 2},
        {{0x18, 0x80}, "JR -128", 2},
        {{0x18, 0x7F}, "JR +127", 2},
        {{0x18, 0xFE}, "JR -2", 2},
        {{0x10, 0x00}, "DJNZ +0", 2},
        {{0xDD, 0x18, 0x03}, "JR +3", 3},
        {{0xFF}, "RST 0x38", 1},
        {{0xE9}, "LD PC,HL", 1},
        {{0xDD, 0xDD}, "PFX_DD", 2},
        {{0xFD, 0xED, 0xB0}, "PFX_ED", 2},
        {{0xDD, 0xFD, 0x21}, "PFX_FD", 2},
        {{0xCB}, "DB 0xCB", 1},
    };
    for (const Case& c : cases) {
        Decoded d = decode(c.bytes);
        EXPECT_EQ(text_column(d.output), c.text) << d.output;
        EXPECT_EQ(d.count, c.count) << c.text;
        EXPECT_EQ(d.index, c.count) << c.text;
    }
}

TEST(Decoder, HexColumnShowsEveryByteConsumedCutAtEleven) {
    EXPECT_EQ(hex_column(decode({0xDD, 0x36, 0xFF, 0x0A}).output), "DD 36 FF 0A");
    EXPECT_EQ(hex_column(decode({0xED, 0x00}).output), "ED 00      ");
    EXPECT_EQ(decode({0xDD, 0x36, 0xFF, 0x0A}).output.substr(0, 21), "0x8000  DD 36 FF 0A  ");
}

TEST(Decoder, PrefixFollowedByPrefixEndsAfterTwoBytes) {
    ByteVector bytes{0xDD, 0xED, 0xB0};
    SymbolIndex symbols;
    OutputCapture capture;
    Region walk(bytes, 0x8000);
    int first = list_one(walk, 0x8000, symbols);
    int second = list_one(walk, 0x8000, symbols);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    std::string lines = capture.text();
    std::string line2 = lines.substr(lines.find('\n') + 1);
    EXPECT_EQ(text_column(lines), "PFX_ED");
    EXPECT_EQ(line2.substr(0, 8), "0x8002  ");
    EXPECT_EQ(text_column(line2), "OR A,B");
}

TEST(Decoder, SymbolNamesReplaceNumbers) {
    // Operand keys are offsets from the block's first code byte (base 0x8000);
    // the instruction stands at offset 0x10.
    ByteVector table = AssemBlock()
                           .number("PORT", {0x0011})                 // OUT A,(*) at 0x10
                           .label(0x0000, "TOP", {}, {0x0021}, {0x0031})  // JP ~ at 0x20, JR @ at 0x30
                           .number("DISP", {0x0042, 0x0052})         // ^ of LD (IX+^),* at 0x40; ^ at 0x50
                           .number("VAL", {0x0043})                  // * of LD (IX+^),*
                           .number("REL", {}, {}, {0x0062})          // @ of DD CB d op at 0x60: the d byte
                           .table();
    struct Named {
        std::uint16_t offset;
        ByteVector bytes;
        const char* text;
    };
    const Named cases[] = {
        {0x10, {0xD3, 0x10}, "OUT A,(PORT)"},
        {0x20, {0xC3, 0x00, 0x80}, "JP TOP"},
        {0x30, {0x18, 0xCE}, "JR TOP"},
        {0x40, {0xDD, 0x36, 0x05, 0x0A}, "LD (IX+DISP),VAL"},
        {0x50, {0xFD, 0x7E, 0x05}, "LD A,(IY+DISP)"},
        {0x60, {0xFD, 0xCB, 0xFE, 0x46}, "BIT 0,(IYREL)"},
        {0x70, {0x18, 0xCE}, "JR -50"},
    };
    for (const Named& c : cases) {
        ByteVector bytes(c.offset, 0x00);
        test::append(bytes, c.bytes);
        Decoded d = decode(bytes, table, static_cast<std::uint16_t>(0x8000 + c.offset), 0x8000, c.offset);
        EXPECT_EQ(text_column(d.output), c.text);
    }
}

TEST(Decoder, RelativeJumpIgnoresLabelOneBytePointers) {
    ByteVector table = AssemBlock().label(0x0000, "TOP", {0x0001}).table();
    EXPECT_EQ(text_column(decode({0x18, 0xFE}, table).output), "JR -2");
    EXPECT_EQ(text_column(decode({0x3E, 0x01}, table).output), "LD A,TOP");
}

TEST(Decoder, NamesHoldingPlaceholderCharactersAreShownAsTheyAre) {
    ByteVector table = AssemBlock().number("P%^", {0x0002}).number("Q*~", {0x0003}).table();
    EXPECT_EQ(text_column(decode({0xDD, 0x36, 0x01, 0x02}, table).output), "LD (IX+P%^),Q*~");
}

TEST(Decoder, LabelAndCommentColumnsAreCut) {
    std::string long_comment(40, 'c');
    ByteVector table = AssemBlock().label(0, "EIGHTCHR").comment(0, long_comment).table();
    std::string line = decode({0x00}, table).output;
    EXPECT_EQ(label_column(line), "EIGHTCHR");
    EXPECT_EQ(line.substr(28, 1), " ");
    EXPECT_EQ(comment_column(line), " ;" + std::string(28, 'c'));
    EXPECT_EQ(line.size(), 81u);
    EXPECT_EQ(label_column(decode({0x00}, AssemBlock().label(0, "SEVEN77").table()).output), "SEVEN77:");
}

TEST(Decoder, TextsEndAtAZeroByteInANameOrComment) {
    // A lookup's text ends at its first zero byte: a name or comment that
    // holds one shows only what stands before it, and a label loses its ":".
    using namespace std::string_literals;
    ByteVector table = AssemBlock()
                           .label(0, "AB\0CD"s)
                           .comment_raw(0, {'h', 'i', 0x00, 'x', 'y'})
                           .number("N\0M"s, {0x0001})
                           .table();
    std::string line = decode({0x3E, 0x07}, table).output;
    EXPECT_EQ(label_column(line), "AB      ");
    EXPECT_EQ(text_column(line), "LD A,N");
    EXPECT_EQ(comment_column(line), " ;hi" + std::string(26, ' '));
    EXPECT_EQ(line.size(), 81u);

    std::string item = decode({0x01}, AssemBlock().label(0, "Z\0Q"s).db(0, 1, {"1"}).table()).output;
    EXPECT_EQ(item, "0x8000  01          Z        DB 1" + std::string(16, ' ') + " " + std::string(30, ' ') + "\n");
}

TEST(Decoder, NameThatStartsWithAZeroByteCountsAsNoName) {
    // Its text ends before its first character: the operand shows the
    // number, as when no record names it, instead of being left empty.
    using namespace std::string_literals;
    struct Operand {
        ByteVector bytes;
        std::uint16_t pointer;  // the offset of the operand byte the record names
        bool relative;          // named through the relative list, not the byte list
        const char* text;
    };
    const Operand cases[] = {
        {{0x20, 0x02}, 0x0001, true, "JR NZ,+2"},
        {{0x10, 0xFB}, 0x0001, true, "DJNZ -5"},
        {{0x3E, 0x07}, 0x0001, false, "LD A,7"},
        {{0xDD, 0x7E, 0x05}, 0x0002, false, "LD A,(IX+5)"},
    };
    for (const Operand& c : cases) {
        AssemBlock block;
        if (c.relative) {
            block.number("\0AB"s, {}, {}, {c.pointer});
        } else {
            block.number("\0AB"s, {c.pointer});
        }
        EXPECT_EQ(text_column(decode(c.bytes, block.table()).output), c.text);
    }
    ByteVector word_table = AssemBlock().number("\0AB"s, {}, {0x0001}).table();
    EXPECT_EQ(text_column(decode({0x21, 0x34, 0x12}, word_table).output), "LD HL,4660");
    // A name with a character before its zero byte is still a name.
    ByteVector named = AssemBlock().number("Q\0AB"s, {}, {}, {0x0001}).table();
    EXPECT_EQ(text_column(decode({0x20, 0x02}, named).output), "JR NZ,Q");
}

TEST(Decoder, DataItemRowsOfFourWithColumnsOnTheFirst) {
    ByteVector bytes{0x01, 0x02, 0x03, 0x04, 0x05};
    auto item = [&](std::uint8_t size) {
        return decode(bytes, AssemBlock().label(0, "TAB").db(0, size, {"1", "2"}).comment(0, "x").table());
    };
    std::string columns = "TAB:     DB 1,2" + std::string(15, ' ') + " ;x" + std::string(27, ' ');
    Decoded one = item(1);
    EXPECT_EQ(one.output, "0x8000  01          " + columns + "\n");
    EXPECT_EQ(one.count, 1);
    Decoded four = item(4);
    EXPECT_EQ(four.output, "0x8000  01 02 03 04 " + columns + "\n");
    EXPECT_EQ(four.count, 4);
    Decoded five = item(5);
    EXPECT_EQ(five.output, "0x8000  01 02 03 04 " + columns + "\n0x8004  05 \n");
    EXPECT_EQ(five.count, 5);
    EXPECT_EQ(five.index, 5);
}

TEST(Decoder, DataItemBytesAreLowerCaseAndLaterRowsBare) {
    ByteVector bytes{0xAB, 0xCD, 0xEF, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    Decoded d = decode(bytes, AssemBlock().ds(0, 9, {"9"}).table());
    EXPECT_EQ(d.output, "0x8000  ab cd ef 10          DS 9" + std::string(16 + 1 + 30, ' ') +
                            "\n0x8004  20 30 40 50 \n0x8008  60 \n");
}

TEST(Decoder, DataItemOfSizeZeroIsDecoded) {
    Decoded d = decode({0x3E, 0x05}, AssemBlock().db(0, 0, {"7"}).table());
    EXPECT_EQ(text_column(d.output), "LD A,5");
    EXPECT_EQ(d.count, 2);
}

TEST(Decoder, DataItemWinsOverDecoding) {
    Decoded d = decode({0xC3, 0x00, 0x80}, AssemBlock().dw(0, 2, {"X"}).table());
    EXPECT_EQ(d.output.substr(0, 20), "0x8000  c3 00       ");
    EXPECT_EQ(d.count, 2);
}

TEST(Decoder, RecordsInsideAnInstructionAreNotShown) {
    ByteVector table = AssemBlock().label(1, "INSIDE").comment(2, "hidden").table();
    SymbolIndex symbols;
    build_symbol_index(table, static_cast<std::uint16_t>(table.size()), symbols);
    ByteVector bytes{0x21, 0x00, 0x00, 0x00};
    OutputCapture capture;
    Region walk(bytes, 0x8000);
    list_one(walk, 0x8000, symbols);
    list_one(walk, 0x8000, symbols);
    EXPECT_EQ(capture.text().find("INSIDE"), std::string::npos);
    EXPECT_EQ(capture.text().find("hidden"), std::string::npos);
}

TEST(Decoder, CountIsTrueAcrossTheTopOfMemory) {
    Decoded d = decode({0xC3, 0x00, 0x00}, {}, 0xFFFF, 0xFFFF);
    EXPECT_EQ(d.count, 3);
    EXPECT_EQ(d.output.substr(0, 8), "0xFFFF  ");
    EXPECT_EQ(d.index, 3);
    EXPECT_EQ(d.address, 0x0002);  // the walk's address wraps with the MTX's
}

TEST(Decoder, OperandKeysCountFromTheBaseAcrossTheTopOfMemory) {
    // Block based at 0xFFFE; the instruction at 0x0000 is offset 2, its
    // operand at offset 3.
    ByteVector bytes{0x00, 0x00, 0x3E, 0x07};
    Decoded d = decode(bytes, AssemBlock().number("SEVEN", {0x0003}).label(2, "WRAP").table(), 0x0000, 0xFFFE, 2);
    EXPECT_EQ(text_column(d.output), "LD A,SEVEN");
    EXPECT_EQ(label_column(d.output), "WRAP:   ");
}

TEST(Decoder, InstructionCutShortByTheEndOfTheBufferIsShownAsItsBytes) {
    const Case cases[] = {
        {{0xC3, 0x34}, "DB 0xC3,0x34", 2},
        {{0xDD, 0xCB, 0x05}, "DB 0xDD,0xCB,0x05", 3},
        {{0xDD}, "DB 0xDD", 1},
        {{0x3E}, "DB 0x3E", 1},
    };
    for (const Case& c : cases) {
        Decoded d = decode(c.bytes);
        EXPECT_EQ(text_column(d.output), c.text);
        EXPECT_EQ(d.count, c.count);
        EXPECT_EQ(d.index, c.count);
    }
}

TEST(Decoder, DataItemCutShortByTheEndOfTheBufferListsWhatIsThere) {
    Decoded d = decode({0x01, 0x02, 0x03}, AssemBlock().db(0, 6, {"x"}).table());
    EXPECT_EQ(d.count, 3);
    EXPECT_EQ(d.output.substr(0, 20), "0x8000  01 02 03    ");
    EXPECT_EQ(d.index, 3);
    EXPECT_EQ(d.address, 0x8003);
}

TEST(Decoder, NothingLeftAtIndexPrintsNothing) {
    Decoded d = decode({0x00}, {}, 0x8001, 0x8000, 1);
    EXPECT_EQ(d.count, 0);
    EXPECT_EQ(d.output, "");
    EXPECT_EQ(d.index, 1);
    EXPECT_EQ(d.address, 0x8001);
}

}  // namespace
}  // namespace brivel
