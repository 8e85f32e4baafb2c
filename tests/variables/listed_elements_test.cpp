// The stretches of the array area already shown: which one a new stretch
// shares a byte with, and when its elements are those shown before.
#include "variables/listed_elements.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace brivel {
namespace {

TEST(ListedElements, FindsTheLowestListedStretchThatSharesAByte) {
    ListedElements listed;
    const std::uint8_t name_bytes[] = {'X'};
    // Added out of the order of the area, as a hostile image can have them.
    listed.add({30, 40, 1}, {'B', name_bytes, true});
    listed.add({10, 20, 5}, {'A', {}, false});
    listed.add({25, 25, 1}, {'E', {}, false});  // no element in the area: nothing to record
    listed.add({100, 110, 5}, {'C', {}, false});  // past all of them again
    listed.add({92, 95, 1}, {'D', {}, false});    // between B and C
    struct Case {
        ElementStretch stretch;
        char owner;  // 0: none
    };
    const Case cases[] = {
        {{0, 10, 5}, 0},  {{20, 30, 5}, 0},  {{40, 90, 5}, 0},  {{15, 15, 5}, 0},  // touching, or empty
        {{19, 21, 1}, 'A'}, {{12, 14, 1}, 'A'}, {{0, 11, 1}, 'A'},                 // in or across A's
        {{5, 35, 5}, 'A'},                                                       // across both: the lower
        {{25, 31, 1}, 'B'}, {{39, 50, 1}, 'B'}, {{20, 60, 5}, 'B'},
        {{95, 100, 1}, 0},    {{91, 105, 1}, 'D'}, {{94, 102, 1}, 'D'}, {{105, 120, 5}, 'C'},
        {{109, 110, 1}, 'C'}, {{110, 199, 1}, 0},  {{0, 199, 1}, 'A'},
    };
    for (const Case& c : cases) {
        const std::optional<ListedElements::Listed> found = listed.sharing(c.stretch);
        const char owner = found ? static_cast<char>(found->name.letter) : 0;
        EXPECT_EQ(owner, c.owner) << c.stretch.first << ".." << c.stretch.end;
    }
    const std::optional<ListedElements::Listed> b = listed.sharing({35, 36, 1});
    ASSERT_TRUE(b.has_value());
    EXPECT_TRUE(b->name.string);
    ASSERT_EQ(b->name.rest.size(), 1u);
    EXPECT_EQ(b->name.rest.data(), name_bytes);
    EXPECT_EQ(b->stretch.first, 30u);
    EXPECT_EQ(b->stretch.end, 40u);
    EXPECT_EQ(b->stretch.element_size, 1u);
}

TEST(ListedElements, SameElementsOnlyWhenEveryElementWasShownInTheSameForm) {
    const ListedElements::Listed numeric{{10, 25, 5}, {'A', {}, false}};
    struct Case {
        ElementStretch stretch;
        bool string;
        bool same;
    };
    const Case cases[] = {
        {{10, 25, 5}, false, true},   // the same block
        {{10, 15, 5}, false, true},   // fewer of the same elements
        {{10, 30, 5}, false, false},  // more elements than were shown
        {{15, 25, 5}, false, false},  // from the second element on: indexed apart
        {{11, 25, 5}, false, false},  // across element boundaries
        {{10, 25, 1}, false, false},  // other element sizes
        {{10, 25, 5}, true, false},   // the same bytes as strings
    };
    for (const Case& c : cases) {
        EXPECT_EQ(same_elements(numeric, c.stretch, c.string), c.same)
            << c.stretch.first << ".." << c.stretch.end << " of " << c.stretch.element_size;
    }
}

}  // namespace
}  // namespace brivel
