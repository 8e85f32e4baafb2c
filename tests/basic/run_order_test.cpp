// The order in which BASIC enters machine code: ASSEM lines, USR(constant)
// and USER, as the walk through the program reaches them, then the blocks
// it never reaches. Each entry is written "ASSEM 4007 @10" (kind, address,
// line), with "later" for a block the walk did not reach.
#include "basic/run_order.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixture/assem_block.h"
#include "fixture/basic_lines.h"

namespace brivel {
namespace {

using namespace test::token;
using test::AssemBlock;
using test::assem_line;
using test::basic_line;
using test::basic_line_unclosed;
using test::basic_record;
using test::ByteVector;

constexpr std::uint16_t kOrigin = 0x4000;

// A program built line by line, which tells where each ASSEM line's code
// lands.
class Program {
public:
    Program& line(const ByteVector& record) {
        test::append(bytes_, record);
        return *this;
    }
    // An ASSEM line holding code (a RET unless given); its code's address
    // is code(number).
    Program& assem(std::uint16_t number, const ByteVector& code = {0xC9}) {
        AssemBlock block;
        block.code(code).end();
        codes_.emplace_back(number, static_cast<std::uint16_t>(kOrigin + bytes_.size() + 7));
        return line(assem_line(number, block));
    }
    std::uint16_t code(std::uint16_t number) const {
        for (const auto& [n, address] : codes_) {
            if (n == number) return address;
        }
        ADD_FAILURE() << "no ASSEM line " << number;
        return 0;
    }
    const ByteVector& bytes() const { return bytes_; }

private:
    ByteVector bytes_;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> codes_;
};

std::string entry_text(BasicEntryKind kind, std::uint16_t address, std::uint16_t line, bool reached = true) {
    const char* kinds[] = {"ASSEM", "USR", "USER"};
    char text[48];
    std::snprintf(text, sizeof text, "%s %04X @%u%s", kinds[static_cast<int>(kind)], address,
                  static_cast<unsigned>(line), reached ? "" : " later");
    return text;
}

std::vector<std::string> order_of(const ByteVector& bytes, std::uint16_t first_line = kOrigin) {
    std::vector<std::string> texts;
    for (const BasicEntry& e : basic_run_order(bytes, kOrigin, first_line)) {
        texts.push_back(entry_text(e.kind, e.address, e.line, e.reached));
    }
    return texts;
}

std::string assem(const Program& p, std::uint16_t line, bool reached = true) {
    return entry_text(BasicEntryKind::Assem, p.code(line), line, reached);
}

using Order = std::vector<std::string>;

TEST(BasicRunOrder, AGosubAtTheFirstLineRunsItsSubroutinesBlockFirst) {
    Program p;
    p.line(basic_line(0, {GOSUB, "20010"}))
        .assem(1)
        .line(basic_line(2, {STOP}))
        .assem(3)  // after STOP: never reached
        .assem(20010)
        .line(basic_line(20020, {RETURN}));
    EXPECT_EQ(order_of(p.bytes()), (Order{assem(p, 20010), assem(p, 1), assem(p, 3, false)}));
}

TEST(BasicRunOrder, StatementsOfALineAreWalkedInTurnAndAGosubReturnsAfterItsStatement) {
    Program p;
    p.line(basic_line(10, {CLS, ":", GOSUB, " 100 :", "X", EQUALS, USR, "(100):", GOTO, "30"}))
        .assem(20)  // passed over by the GOTO
        .line(basic_line(30, {USER, ":", STOP}))
        .line(basic_line(100, {"Y", EQUALS, USR, "(200)"}))
        .line(basic_line(110, {RETURN}));
    EXPECT_EQ(order_of(p.bytes()), (Order{entry_text(BasicEntryKind::Usr, 200, 100),
                                          entry_text(BasicEntryKind::Usr, 100, 10),
                                          entry_text(BasicEntryKind::User, kUserHook, 30), assem(p, 20, false)}));
}

TEST(BasicRunOrder, OnGotoAndOnGosubTakeEachLineNumberInTurnThenTheNextStatement) {
    Program gosub;
    gosub.line(basic_line(10, {ON, "X ", GOSUB, "100, 200"}))
        .assem(20)
        .line(basic_line(30, {STOP}))
        .assem(100)
        .line(basic_line(110, {RETURN}))
        .assem(200)
        .line(basic_line(210, {RETURN}));
    EXPECT_EQ(order_of(gosub.bytes()), (Order{assem(gosub, 100), assem(gosub, 20), assem(gosub, 200)}));

    Program jumps;
    jumps.line(basic_line(10, {ON, "X ", GOTO, "100,200,300"}))
        .assem(20)
        .line(basic_line(30, {STOP}))
        .assem(100)
        .line(basic_line(110, {STOP}))
        .assem(200)
        .line(basic_line(210, {STOP}))
        .assem(300);
    EXPECT_EQ(order_of(jumps.bytes()),
              (Order{assem(jumps, 100), assem(jumps, 200), assem(jumps, 300), assem(jumps, 20)}));
}

TEST(BasicRunOrder, IfTakesBothWaysTheHoldingOneFirst) {
    Program both;
    both.line(basic_line(10, {IF, "X", EQUALS, "1", THEN, "100 ", ELSE, " 200"}))
        .assem(20)  // neither way reaches it
        .assem(100)
        .line(basic_line(110, {STOP}))
        .assem(200);
    EXPECT_EQ(order_of(both.bytes()), (Order{assem(both, 100), assem(both, 200), assem(both, 20, false)}));

    // Without ELSE the failing way is the next line; GOSUB after THEN
    // returns there too. A GOTO written without THEN is the holding way.
    Program plain;
    plain.line(basic_line(10, {IF, "X ", THEN, GOSUB, "100"}))
        .assem(20)
        .line(basic_line(30, {IF, "Y ", GOTO, "200"}))
        .line(basic_line(40, {STOP}))
        .assem(100)
        .line(basic_line(110, {RETURN}))
        .assem(200);
    EXPECT_EQ(order_of(plain.bytes()), (Order{assem(plain, 100), assem(plain, 20), assem(plain, 200)}));

    // The statements after THEN run to the ELSE; a ':' or an ELSE inside
    // a string is text.
    Program strings;
    strings
        .line(basic_line(10, {IF, "X ", THEN, PRINT, "\"A:B\"", ":", PRINT, "\"", ELSE, "\":", GOSUB, "100 ", ELSE,
                              GOTO, "200"}))
        .assem(20)
        .line(basic_line(30, {STOP}))
        .assem(100)
        .line(basic_line(110, {RETURN}))
        .assem(200)
        .line(basic_line(210, {STOP}));
    EXPECT_EQ(order_of(strings.bytes()), (Order{assem(strings, 100), assem(strings, 20), assem(strings, 200)}));
}

TEST(BasicRunOrder, UsrWithAConstantAndUserAnywhereOutsideStringsRemsAndData) {
    Program p;
    p.line(basic_line(10, {LET, "X", EQUALS, USR, "( 16400 )"}))
        .line(basic_line(20, {PRINT, USR, "(#8100)", PLUS, USR, "(A)", PLUS, USR, "(#fa8)", PLUS, USR, "(70000)"}))
        .line(basic_line(30, {PRINT, "\"", USR, "(99)\":", DATA, USR, "(77):", USER}))
        .line(basic_line(40, {REM, USR, "(1234):", USER}))
        .line(basic_line(50, {IF, USR, "(#4000)", THEN, "70"}))
        .line(basic_line(60, {PRINT, USR, "(5"}))
        .line(basic_line(70, {"Z", EQUALS, USR, "(7)"}));
    EXPECT_EQ(order_of(p.bytes()),
              (Order{entry_text(BasicEntryKind::Usr, 16400, 10), entry_text(BasicEntryKind::Usr, 0x8100, 20),
                     entry_text(BasicEntryKind::Usr, 0x0FA8, 20), entry_text(BasicEntryKind::User, kUserHook, 30),
                     entry_text(BasicEntryKind::Usr, 0x4000, 50), entry_text(BasicEntryKind::Usr, 7, 70)}));
}

TEST(BasicRunOrder, AnAssemBlocksCodeIsNeverReadAsKeywords) {
    // The code holds the bytes of GOTO 200, ':' and USR(1).
    Program p;
    p.assem(10, {GOTO, '2', '0', '0', ':', USR, '(', '1', ')', 0xC9})
        .line(basic_line(20, {STOP}))
        .assem(200);
    EXPECT_EQ(order_of(p.bytes()), (Order{assem(p, 10), assem(p, 200, false)}));
}

TEST(BasicRunOrder, PathsEndAtStopUnknownLinesComputedGotosAndAnEmptyReturn) {
    struct Case {
        const char* what;
        ByteVector first;
        bool block_reached;
    };
    const Case cases[] = {
        {"STOP", basic_line(10, {STOP}), false},
        {"NEW", basic_line(10, {NEW}), false},
        {"LOAD", basic_line(10, {LOAD, "\"\""}), false},
        {"REM ends the line only", basic_line(10, {REM, STOP}), true},
        {"GOTO a line no line has", basic_line(10, {GOTO, "999"}), false},
        {"GOSUB a line no line has", basic_line(10, {GOSUB, "999"}), false},
        {"a line number too large", basic_line(10, {GOTO, "99999999999999999999"}), false},
        {"a computed GOTO", basic_line(10, {GOTO, "X", TIMES, "10"}), false},
        {"a computed GOSUB returns after it", basic_line(10, {GOSUB, "X"}), true},
        {"RETURN without GOSUB", basic_line(10, {RETURN}), false},
        {"ON with no GOTO goes on", basic_line(10, {ON, "X"}), true},
        {"IF with no THEN goes on", basic_line(10, {IF, "X"}), true},
        {"THEN to a line no line has: the other way", basic_line(10, {IF, "X", THEN, "999"}), true},
    };
    for (const Case& c : cases) {
        Program p;
        p.line(c.first).assem(20);
        EXPECT_EQ(order_of(p.bytes()), (Order{assem(p, 20, c.block_reached)})) << c.what;
    }
}

TEST(BasicRunOrder, LoopsAndRecursionEndWithEveryBlockOnce) {
    Program p;
    p.assem(10)
        .line(basic_line(20, {GOSUB, "10"}))  // walked already: goes on after it
        .line(basic_line(30, {GOSUB, "30"}))  // itself
        .line(basic_line(40, {GOSUB, "50"}))
        .line(basic_line(50, {GOSUB, "40"}))
        .line(basic_line(60, {IF, "X ", THEN, "60 ", ELSE, "70"}))
        .line(basic_line(70, {FOR, "I", EQUALS, "1", TO, "9:", NEXT, ":", IF, "X ", THEN, RUN}))
        .line(basic_line(80, {"X", EQUALS, USR, "(80):", GOTO, "80"}))
        .assem(90);
    EXPECT_EQ(order_of(p.bytes()),
              (Order{assem(p, 10), entry_text(BasicEntryKind::Usr, 80, 80), assem(p, 90, false)}));
}

TEST(BasicRunOrder, AGosubWhoseSubroutineMeetsWalkedStatementsStillReturns) {
    // The second GOSUB's subroutine joins the first's at 300; the walk does
    // not follow it to its RETURN again, and walks line 30 at the end.
    Program p;
    p.line(basic_line(10, {GOSUB, "100"}))
        .line(basic_line(20, {GOSUB, "200"}))
        .assem(30)
        .line(basic_line(40, {STOP}))
        .line(basic_line(100, {GOTO, "300"}))
        .line(basic_line(200, {GOTO, "300"}))
        .assem(300)
        .line(basic_line(310, {RETURN}));
    EXPECT_EQ(order_of(p.bytes()), (Order{assem(p, 300), assem(p, 30)}));
}

TEST(BasicRunOrder, MalformedLinesEndTheProgramOrHideNothingOutsideTheirRecord) {
    // A record whose length reaches past the area ends the lines: the GOTO
    // finds no line 30.
    Program past;
    past.line(basic_line(10, {GOTO, "30"})).assem(20).line(basic_record(0x0100, {30, 0, STOP, 0xFF}));
    EXPECT_EQ(order_of(past.bytes()), (Order{assem(past, 20, false)}));

    // Records too short for a line number end the lines too.
    for (std::uint16_t length : {0, 1, 2, 3}) {
        Program shorter;
        shorter.assem(10).line(basic_record(length, {0, 0, 0})).assem(20);
        EXPECT_EQ(order_of(shorter.bytes()), (Order{assem(shorter, 10)})) << length;
    }

    // A block with no code, or no room for its size word, is not entered;
    // one after an 0xFF that ends the line's text is not reached.
    ByteVector no_size = basic_record(5, {10, 0, CODE});
    ByteVector empty = assem_line(20, AssemBlock().end());
    ByteVector after_end = basic_record(10, {30, 0, 0xFF, CODE, 1, 0, 0xC9, 0x00});
    ByteVector unclosed = basic_line_unclosed(40, {PRINT, "\"", USR, "(9)"});
    ByteVector bytes = test::basic_program({no_size, empty, after_end, unclosed});
    const std::uint16_t after_end_code = static_cast<std::uint16_t>(kOrigin + no_size.size() + empty.size() + 8);
    EXPECT_EQ(order_of(bytes), (Order{entry_text(BasicEntryKind::Assem, after_end_code, 30, false)}));

    EXPECT_EQ(order_of({}), (Order{}));
    Program one;
    one.assem(10);
    EXPECT_EQ(order_of(one.bytes(), 0x3FFF), (Order{})) << "a first line below the area";
    EXPECT_EQ(order_of(one.bytes(), 0x5000), (Order{})) << "a first line past the area";
}

TEST(BasicRunOrder, AHostileProgramOfNestedIfsAndDeepGosubsIsWalkedOnce) {
    // One long line of nested IFs, each of whose failing ways looks for an
    // ELSE at the line's end, and a chain of GOSUBs 1,500 deep.
    std::string nested;
    for (int k = 0; k < 3000; ++k) nested += "IF X \xC7 ";
    nested += "PRINT \xC3 2";
    Program p;
    p.line(basic_line(1, {std::string_view(nested)}));
    for (std::uint16_t n = 2; n < 1502; ++n) {
        const std::string next = std::to_string(n + 1);
        p.line(basic_line(n, {GOSUB, std::string_view(next), ":", RETURN}));
    }
    p.assem(1502).line(basic_line(1503, {RETURN}));
    ASSERT_LT(p.bytes().size(), 0xFFFFu - kOrigin);
    EXPECT_EQ(order_of(p.bytes()), (Order{assem(p, 1502)}));
}

}  // namespace
}  // namespace brivel
