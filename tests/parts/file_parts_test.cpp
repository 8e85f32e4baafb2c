// The parts of a file stay end to end as what the emulated MTX finds is
// placed over the rest: a part splits the one rest part that holds it and
// is refused where its bytes belong to another part or to none.
#include "parts/file_parts.h"

#include <gtest/gtest.h>

namespace brivel {
namespace {

Part part(PartKind kind, std::uint64_t offset, std::uint64_t length) {
    Part p;
    p.kind = kind;
    p.offset = offset;
    p.length = length;
    return p;
}

// A save of 100 bytes and 60 bytes of tape after it.
FileParts save_and_tape() {
    FileParts file;
    file.size = 160;
    append_part(file, part(PartKind::Header, 0, 18));
    append_part(file, part(PartKind::SystemVariables, 18, 82));
    append_part(file, part(PartKind::Rest, 100, 60));
    return file;
}

std::vector<std::pair<PartKind, std::uint64_t>> layout(const FileParts& file) {
    std::vector<std::pair<PartKind, std::uint64_t>> kinds;
    for (const Part& p : file.parts) kinds.emplace_back(p.kind, p.length);
    return kinds;
}

TEST(FileParts, PlacedPartsSplitTheRestAndKeepTheFileCovered) {
    FileParts file = save_and_tape();
    Part block = part(PartKind::Block, 110, 20);
    block.address = 0x9000;
    block.loaded_by = LoadedBy{0x4012, 10};
    ASSERT_TRUE(place_part(file, block));
    ASSERT_TRUE(place_part(file, part(PartKind::Padding, 150, 10)));
    ASSERT_TRUE(place_part(file, part(PartKind::Block, 100, 10)));
    EXPECT_TRUE(covers_file(file));
    using K = PartKind;
    EXPECT_EQ(layout(file), (std::vector<std::pair<K, std::uint64_t>>{{K::Header, 18},
                                                                     {K::SystemVariables, 82},
                                                                     {K::Block, 10},
                                                                     {K::Block, 20},
                                                                     {K::Rest, 20},
                                                                     {K::Padding, 10}}));
    EXPECT_EQ(file.parts[3].loaded_by->caller, 0x4012);
}

TEST(FileParts, PartOverAnotherPartOrPastTheEndIsRefused) {
    struct Case {
        const char* what;
        std::uint64_t offset, length;
    };
    const Case cases[] = {
        {"over the system variables", 90, 20},
        {"inside the header", 2, 4},
        {"past the file's end", 150, 20},
        {"of no bytes", 120, 0},
    };
    for (const Case& c : cases) {
        FileParts file = save_and_tape();
        EXPECT_FALSE(place_part(file, part(PartKind::Block, c.offset, c.length))) << c.what;
        EXPECT_EQ(layout(file), layout(save_and_tape())) << c.what;
    }
}

}  // namespace
}  // namespace brivel
