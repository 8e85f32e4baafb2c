// Where a save's blocks lie, and how a later save on the same tape is told
// from other bytes: its header, then a system-variable block whose pointers
// stand in order and whose blocks the file holds.
#include "image/save_layout.h"

#include <gtest/gtest.h>

#include "fixture/mtx_builder.h"
#include "fixture/tape_save.h"

namespace brivel {
namespace {

using test::as_later_save;
using test::ByteVector;
using test::Machine;
using test::MtxBuilder;

TEST(SaveLayout, BlocksOfAnMtx512SaveWithACalculatorStack) {
    MtxBuilder save;
    save.machine(Machine::Mtx512).basic({0x08, 0x00, 0x0A, 0x00, 0x80, 0xFF, 0x00, 0x00});
    // The calculator stack ends seven bytes above CALCBOT, so the lengths below have something to
    // count: 7 for the stack itself, and the same 7 at the end of the variables block.
    save.sysvar_word(test::sysvar::CALCST, static_cast<std::uint16_t>(save.calcbot() + 7));
    const ByteVector block = save.sysvar_block();
    std::uint16_t saved_systop = 0;
    const SysvarPointers pointers = sysvar_pointers(block, 0xF8F2, saved_systop);
    EXPECT_EQ(pointers.calcst, save.calcbot() + 7);

    const SaveLayout layout = save_layout(0xF8F2, 0xFB4B, pointers);
    EXPECT_EQ(layout.origin, 0x4000);
    EXPECT_EQ(layout.sysvars_length(), 0xFB4B - 0xF8F2);
    EXPECT_EQ(layout.arrtop, save.arrtop());
    EXPECT_EQ(layout.calculator_stack_length(), 7);
    EXPECT_EQ(layout.variables_length(), save.calcbot() + 7 - save.varnam());
    // ARRTOP enters the sum as a length, without 0x4000 taken off. The calculator stack has no
    // term of its own, since variables_length() already covers it.
    EXPECT_EQ(layout.length(), 0xFB4B - 0xF8F2 + save.arrtop() + layout.variables_length());
}

TEST(SaveLayout, NoCalculatorStackWhenCalcstIsNotAboveCalcbot) {
    SysvarPointers pointers;
    pointers.calcbot = 0xC001;
    // Far below, just below and equal. As a 16-bit difference, 0xC000 - 0xC001 would come out as
    // 0xFFFF, a stack of 65,535 bytes.
    for (std::uint16_t calcst : {0x0000, 0xC000, 0xC001}) {
        pointers.calcst = calcst;
        EXPECT_EQ(save_layout(0xF8F2, 0xFB4B, pointers).calculator_stack_length(), 0) << calcst;
    }
}

// A later save stands after a tape's 20-byte header or, where .mtx files
// were joined, after the 18 bytes a first save keeps: each form is told,
// with its length, and each broken copy of it is not.
TEST(LaterSave, IsToldByEitherHeaderAndASystemVariableBlockThatReadsAsOne) {
    MtxBuilder builder;
    builder.machine(Machine::Mtx512).name("PART2").basic({0x05, 0x00, 0x0A, 0x00, 0xFF});
    builder.sysvar_word(test::sysvar::CALCST, builder.calcbot());
    struct Form {
        ByteVector save;
        std::size_t header;
    };
    const Form forms[] = {{as_later_save(builder.mtx()), 20}, {builder.mtx(), 18}};
    for (const Form& form : forms) {
        const ByteVector& save = form.save;
        EXPECT_EQ(later_save_header_length(save, 0xFB4B), form.header);
        EXPECT_TRUE(starts_later_save(save, 0xFB4B)) << form.header;

        struct Case {
            const char* what;
            std::size_t at;
            std::uint8_t value;
        };
        // Where the high byte of a system variable lies in the file.
        auto high = [&](std::uint16_t address) { return form.header + address + 1 - 0xF8F2; };
        const Case broken[] = {
            {"no 0xFF first", 0, 0x00},
            {"STKLIM above the first system variable", 17, 0xFB},
            {"VALBOT below VARNAM", high(0xFA7D), 0x10},
            {"CALCBOT below VALBOT", high(0xFA7F), 0x10},
            {"BASTOP below BASBOT", high(0xFAA7), 0x00},
            {"CALCST below CALCBOT", high(0xFA81), 0x10},
            {"ARRTOP past the end of the file", high(0xFACC), 0x7F},
        };
        for (const Case& c : broken) {
            ByteVector bytes = save;
            bytes[c.at] = c.value;
            EXPECT_EQ(later_save_header_length(bytes, 0xFB4B), 0u) << c.what << ", header " << form.header;
        }
        EXPECT_EQ(later_save_header_length(save, 0xFA00), 0u) << "a SYSTOP below the last system variable";
        EXPECT_EQ(later_save_header_length(ByteVector(save.begin(), save.end() - 1), 0xFB4B), 0u)
            << "a save cut short, header " << form.header;
        EXPECT_EQ(later_save_header_length(ByteVector(save.begin(), save.begin() + 17), 0xFB4B), 0u)
            << "a header cut short";
    }
}

}  // namespace
}  // namespace brivel
