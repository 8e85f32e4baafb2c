// The keyword texts as a listing shows them: their spacing is the whole
// spacing of a listed line, so each stretch of the table is listed in a
// line of the kind a program holds, and the line is read as the MTX user
// would read it.
#include "basic/token_table.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture/basic_lines.h"
#include "fixture/mtx_builder.h"
#include "support/run_capture.h"

namespace brivel {
namespace {

using namespace test::token;
using test::basic_line;
using test::basic_program;
using test::ByteVector;

// The BASIC part of the listing of a tape holding program.
std::string listed(const ByteVector& program) {
    const std::string listing = test::list_bytes(test::MtxBuilder().basic(program).mtx(), FileType::Mtx);
    const std::size_t from = listing.find("Basic:\n\n") + 8;
    return listing.substr(from, listing.find("Noddy:") - from);
}

TEST(TokenTable, EachStretchListsWithItsOwnSpacing) {
    struct Case {
        ByteVector line;
        const char* text;
    };
    // Words end in a space; THEN, the logical operators and the functions
    // have one on each side; the arithmetic and comparison operators none.
    const Case cases[] = {
        {basic_line(10, {REM, "HELLO"}), "10 REM HELLO\n"},
        {basic_line(20, {FOR, "N", EQUALS, "1 ", TO, "9 ", STEP, "2"}), "20 FOR N=1 TO 9 STEP 2\n"},
        {basic_line(30, {IF, "A", NOT_EQUAL, "B", THEN, GOTO, "10"}), "30 IF A<>B THEN GOTO 10\n"},
        {basic_line(40, {LET, "X", EQUALS, "A", PLUS, "B", TIMES, "C", MINUS, "D", DIVIDE, "E"}),
         "40 LET X=A+B*C-D/E\n"},
        {basic_line(50, {IF, "A", GREATER_EQUAL, "1", AND, "B", LESS_EQUAL, "2", OR, NOT, "C"}),
         "50 IF A>=1 AND B<=2 OR  NOT C\n"},
        {basic_line(60, {PRINT, ABS, "X", PLUS, INT, "Y", PLUS, LEN, "A$"}), "60 PRINT  ABS X+ INT Y+ LEN A$\n"},
        {basic_line(70, {PRINT, LEFT_S, "(A$,2)", PLUS, INKEY_S, PLUS, TIME_S}),
         "70 PRINT  LEFT$ (A$,2)+ INKEY$ + TIME$ \n"},
        {basic_line(80, {RETURN}), "80 RETURN \n"},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(basic_program({c.line})), c.text);
}

TEST(TokenTable, TokensThatShareATextListTheSame) {
    // INT at E2 and E3, LN at E4, EC and F0, PI at F2 and F4.
    EXPECT_EQ(listed(basic_program({basic_line(10, {PRINT, 0xE2, "1", PLUS, 0xE3, "2"})})),
              "10 PRINT  INT 1+ INT 2\n");
    EXPECT_EQ(listed(basic_program({basic_line(10, {PRINT, 0xE4, "1", PLUS, 0xEC, "2", PLUS, 0xF0, "3"})})),
              "10 PRINT  LN 1+ LN 2+ LN 3\n");
    EXPECT_EQ(listed(basic_program({basic_line(10, {PRINT, 0xF2, PLUS, 0xF4})})), "10 PRINT  PI + PI \n");
}

TEST(TokenTable, BytesOutsideTheTableHaveNoText) {
    EXPECT_EQ(token_text(0x7F), "");
    EXPECT_EQ(token_text(0xFE), "");
    EXPECT_EQ(token_text(0xFF), "");
}

}  // namespace
}  // namespace brivel
