// The -L dump of an ASSEM symbol table: every record kind in decoded form,
// the unknown kind that fails it, and a record cut short.
#include "assem/symbol_dump.h"

#include <gtest/gtest.h>

#include <string>

#include "common/output.h"
#include "fixture/assem_block.h"

namespace brivel {
namespace {

using test::AssemBlock;
using test::ByteVector;

std::string dump(const ByteVector& table, std::uint16_t base) {
    OutputCapture capture;
    EXPECT_TRUE(dump_symbol_table(table, static_cast<std::uint16_t>(table.size()), base));
    return capture.text();
}

TEST(DumpSymbolTable, LabelWithOnePointer) {
    ByteVector table = AssemBlock().label(0x0010, "LOOP", {0x0005}).end().table();
    EXPECT_EQ(dump(table, 0x8000),
              "Label   (02): Offset:      0x0010 (0x8010)\n"
              "              String:      LOOP\n"
              "              1 byte ptrs: 0x01 - 0x0005 (0x8005) \n"
              "              2 byte ptrs: 0x00 - \n"
              "              3 byte ptrs: 0x00 - \n");
}

TEST(DumpSymbolTable, EveryRecordKind) {
    ByteVector table = AssemBlock()
                           .number(std::string("N\x01", 2), {}, {0x0002, 0xFFF0}, {})
                           .db(0x0004, 2, {"1", "2"})
                           .dw(0x0006, 2, {"X"})
                           .ds(0x0008, 10, {})
                           .comment_raw(0x000A, {'A', 0x83, 0x80, 0x01, 0xFE, 'Z'}, 3)
                           .end()
                           .label(0x0000, "AFTEREND")
                           .table();
    EXPECT_EQ(dump(table, 0xFFF0),
              "Number  (00): String:      N.\n"
              "              1 byte ptrs: 0x00 - \n"
              "              2 byte ptrs: 0x02 - 0x0002 (0xfff2) 0xfff0 (0x1ffe0) \n"
              "              3 byte ptrs: 0x00 - \n"
              "DB      (03): Offset:      0x0004. (0xfff4) Size: 0x02. length: 0x02.\n"
              "              String:      1,2\n"
              "DW      (04): Offset:      0x0006. (0xfff6) Size: 0x02. length: 0x01.\n"
              "              String:      X\n"
              "DS      (05): Offset:      0x0008. (0xfff8) Size: 0x0a. length: 0x00.\n"
              "              String:      \n"
              "Comment (08): Offset:      0x000a. (0xfffa)             length: 0x03.\n"
              "              String:      A   .." +
                  std::string(126, ' ') + "Z\n");
}

TEST(DumpSymbolTable, UnknownKindFailsAndFlushes) {
    ByteVector table = AssemBlock().label(0, "A").raw({0x01}).label(1, "B").table();
    OutputCapture capture;
    EXPECT_FALSE(dump_symbol_table(table, static_cast<std::uint16_t>(table.size()), 0));
    EXPECT_NE(capture.text().find("3 byte ptrs: 0x00 - \nUnknown symbol type: 1.\n"), std::string::npos);
    EXPECT_EQ(capture.text().find("String:      B"), std::string::npos);
    EXPECT_EQ(capture.flushes(), 1);
}

TEST(DumpSymbolTable, RecordCutShortEndsTheDumpWithANote) {
    ByteVector table = AssemBlock().label(0, "A").raw({0x08, 0x00, 0x00, 0x02, 'X'}).table();
    std::string text = dump(table, 0);
    EXPECT_NE(text.find("Symbol record at 0x0007 cut short by the end of the table.\n"), std::string::npos) << text;
    EXPECT_EQ(dump({}, 0), "");
}

}  // namespace
}  // namespace brivel
