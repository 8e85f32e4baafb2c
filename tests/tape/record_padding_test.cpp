// Record padding after a tape's blocks: the bytes up to the next 128-byte
// record, all of one of the values that CP/M and the emulators pad with,
// that end the file or stand before a later save.
#include <gtest/gtest.h>

#include "fixture/mtx_builder.h"
#include "tape/tape_listing.h"

namespace brivel {
namespace {

using test::ByteVector;

TEST(RecordPadding, FillsUpTheLastRecordWithOneValue) {
    struct Case {
        const char* what;
        std::size_t data, padding;  // bytes before the padding, and of it
        std::uint8_t value;
        std::size_t expected;
    };
    const Case cases[] = {
        {"0x1A up to the end", 200, 56, 0x1A, 56},
        {"0x00 up to the end", 129, 127, 0x00, 127},
        {"0xE5 up to the end", 255, 1, 0xE5, 1},
        {"another value", 200, 56, 0x55, 0},
        {"the file ends at a record", 256, 0, 0x1A, 0},
        {"more than a record", 100, 156, 0x1A, 0},
    };
    for (const Case& c : cases) {
        ByteVector file(c.data, 0x42);
        file.insert(file.end(), c.padding, c.value);
        EXPECT_EQ(record_padding(file, c.data, 0xFB4B), c.expected) << c.what;
    }
}

TEST(RecordPadding, MixedBytesOrBytesAfterThemAreNoPadding) {
    ByteVector mixed(200, 0x42);
    mixed.insert(mixed.end(), 55, 0x1A);
    mixed.push_back(0x00);
    EXPECT_EQ(record_padding(mixed, 200, 0xFB4B), 0u);

    ByteVector followed(200, 0x42);
    followed.insert(followed.end(), 56, 0x1A);
    followed.insert(followed.end(), 10, 0x42);  // not a save
    EXPECT_EQ(record_padding(followed, 200, 0xFB4B), 0u);

    ByteVector cut(200, 0x42);
    cut.insert(cut.end(), 20, 0x1A);  // the file ends before the record does
    EXPECT_EQ(record_padding(cut, 200, 0xFB4B), 0u);
}

TEST(RecordPadding, StandsBeforeALaterSave) {
    ByteVector file(200, 0x42);
    file.insert(file.end(), 56, 0xE5);
    test::MtxBuilder next;
    next.name("NEXT").sysvar_word(test::sysvar::CALCST, next.calcbot());
    ByteVector save = next.mtx();
    save.insert(save.begin() + 18, 2, 0x00);
    file.insert(file.end(), save.begin(), save.end());
    EXPECT_EQ(record_padding(file, 200, 0xFB4B), 56u);
}

}  // namespace
}  // namespace brivel
