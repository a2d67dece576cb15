/*
 * Checks the order in which a draw list hands back its items after sorting. Each case submits a
 * few world or screen items, sorts once and reads the entries back as a string of labels, so a
 * wrong order shows as a wrong word. World items are compared by layer, then order, then depth;
 * screen items by canvas order, with those of one group kept together. The overlay layer is the
 * exception that lands after the screen items.
 */
#include "Engine/Render/DrawItem.h"

#include <gtest/gtest.h>

#include "Engine/Render/SortingLayers.h"

using namespace engine;

namespace {

// Submits items (as the given drawable groups) and returns their labels in drawing order.
struct Submit {
    // Items with the same group number belong to one drawable. For screen items, order and depth
    // are not passed on.
    int64_t group;
    bool screen;
    int layer, order;
    float depth;
    char label;
};

std::string Order(std::initializer_list<Submit> items) {
    DrawList list;
    std::vector<char> labels;
    for (const Submit& s : items) {
        // The group is opened again for each item, even when an earlier one returns: groups 7, 8,
        // 7, 9, 7 must still give A, B and C side by side.
        list.BeginGroup(s.group);
        DrawItem& d = s.screen ? list.AddScreen(s.layer) : list.AddWorld(s.layer, s.order, s.depth);
        // A float holds small character codes exactly, so the cast back to char returns the same
        // label.
        d.color.r = static_cast<float>(s.label);  // carries the label through the sort
    }
    list.Sort();
    std::string out;
    for (const auto& e : list.Entries()) out += static_cast<char>(e.item.color.r);
    return out;
}

TEST(DrawList, SortsWorldThenScreen) {
    const int overlay = SortingLayers::IndexOf("Overlay");
    // Stops here if the layer is not found, since the last case builds its layer numbers from this
    // index.
    ASSERT_GE(overlay, 0);
    struct Case {
        const char* name;
        std::initializer_list<Submit> items;
        const char* expected;
    } cases[] = {
        {"layer beats order", {{1, false, 2, -5, 0, 'a'}, {1, false, 1, 9, 0, 'b'}}, "ba"},
        {"order within a layer",
         {{1, false, 1, 3, 0, 'a'}, {2, false, 1, -1, 0, 'b'}, {3, false, 1, 0, 0, 'c'}},
         "bca"},
        {"farther z first when layer and order tie",
         {{1, false, 1, 0, -1, 'a'}, {2, false, 1, 0, 4, 'b'}},
         "ba"},
        {"ties keep submission order",
         {{1, false, 1, 0, 0, 'a'}, {2, false, 1, 0, 0, 'b'}, {1, false, 1, 0, 0, 'c'}},
         "abc"},
        {"screen over world whatever the numbers",
         {{1, true, -100, 0, 0, 's'}, {2, false, 100, 100, 0, 'w'}},
         "ws"},
        {"canvas sort order, then one canvas's items together in submission order",
         {{7, true, 1, 0, 0, 'A'},
          {8, true, 0, 0, 0, 'x'},
          {7, true, 1, 0, 0, 'B'},
          {9, true, 1, 0, 0, 'y'},
          {7, true, 1, 0, 0, 'C'}},
         "xABCy"},
        {"the overlay layer over every canvas, sorted like the world",
         {{1, false, overlay, 2, 0, 'p'},
          {2, true, 50, 0, 0, 's'},
          {3, false, overlay, 1, 0, 'o'},
          {4, false, overlay - 1, 99, 0, 'w'}},
         "wsop"},
    };
    for (const Case& c : cases) EXPECT_EQ(Order(c.items), c.expected) << c.name;
}

}  // namespace
