// The label listing after an ASSEM block's code: four labels to a row, the
// name field, and addresses above 0xFFFF.
#include "assem/label_listing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/output.h"
#include "fixture/assem_block.h"

namespace brivel {
namespace {

using test::AssemBlock;
using test::ByteVector;

std::string listing(const ByteVector& table, std::uint16_t base) {
    SymbolIndex index;
    build_symbol_index(table, static_cast<std::uint16_t>(table.size()), index);
    OutputCapture capture;
    list_labels(index, base);
    return capture.text();
}

TEST(LabelListing, FourToARowTheLastRowClosed) {
    auto labels = [](int count) {
        AssemBlock block;
        for (int i = 0; i < count; ++i) block.label(static_cast<std::uint16_t>(i), "L" + std::to_string(i));
        return block.end().table();
    };
    auto entry = [](int i) {
        char text[32];
        std::snprintf(text, sizeof text, "L%-11d  %04X  ", i, 0x8000 + i);
        return std::string(text);
    };
    std::string row1 = entry(0) + entry(1) + entry(2) + entry(3) + "\n";
    std::string row2 = entry(4) + entry(5) + entry(6) + entry(7) + "\n";
    EXPECT_EQ(listing(labels(4), 0x8000), row1);
    EXPECT_EQ(listing(labels(5), 0x8000), row1 + entry(4) + "\n");
    EXPECT_EQ(listing(labels(8), 0x8000), row1 + row2);
    EXPECT_EQ(listing(AssemBlock().number("N").end().table(), 0x8000), "");
}

TEST(LabelListing, NameFieldAndUnreducedAddress) {
    EXPECT_EQ(listing(AssemBlock().label(0x0010, "LOOP").table(), 0x8000), "LOOP          8010  \n");
    EXPECT_EQ(listing(AssemBlock().label(0, "TWELVECHARSX").table(), 0), "TWELVECHARSX  0000  \n");
    EXPECT_EQ(listing(AssemBlock().label(0, "THIRTEENCHARS").table(), 0), "THIRTEENCHARS  0000  \n");
    EXPECT_EQ(listing(AssemBlock().label(0x0020, "HIGH").table(), 0xFFF0), "HIGH          10010  \n");
}

}  // namespace
}  // namespace brivel
