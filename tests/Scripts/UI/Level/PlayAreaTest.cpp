// The play area: the largest screen rectangle the HUD leaves clear, chosen for the shape of
// the view the camera frames into it.
#include "Scripts/UI/Level/PlayArea.h"

#include <gtest/gtest.h>

using engine::Rect;
using UI::LargestClearRect;

TEST(PlayAreaTest, LargestClearRectForTheViewsShape) {
    const Rect screen{0, 0, 1920, 1080};
    // The HUD's corners: portraits top-left, buttons top-right, stick and actions below.
    const std::vector<Rect> corners = {
        {0, 860, 540, 220}, {1500, 900, 420, 180}, {0, 0, 300, 300}, {1400, 0, 520, 280}};
    struct Case {
        const char* what;
        std::vector<Rect> obstacles;
        float aspect;
        Rect expected;
    };
    const Case cases[] = {
        {"nothing in the way", {}, 2, screen},
        {"a wide view: the band between top and bottom", corners, 2.5f, {0, 300, 1920, 560}},
        {"a tall view: the column between left and right", corners, 0.5f, {540, 0, 860, 1080}},
        {"obstacles off the screen do not count", {{-500, -500, 100, 100}}, 2, screen},
        {"a lone bar along the top", {{0, 980, 1920, 100}}, 0, {0, 0, 1920, 980}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rect r = LargestClearRect(screen, c.obstacles, c.aspect);
        EXPECT_EQ(r, c.expected) << r.x << " " << r.y << " " << r.width << " " << r.height;
        for (const Rect& o : c.obstacles) {
            bool apart = r.xMax() <= o.x || o.xMax() <= r.x || r.yMax() <= o.y || o.yMax() <= r.y;
            EXPECT_TRUE(apart);
        }
    }
}

// A view nearly as large but centred wins over a larger one off to a side: a level framed
// lopsided looks wrong.
TEST(PlayAreaTest, ANearlyAsLargeCentredViewBeatsALopsidedOne) {
    const Rect screen{0, 0, 2000, 1000};
    // A stick in the lower left only: the tallest clear view would start right of it.
    const std::vector<Rect> stick = {{0, 0, 200, 80}};
    Rect r = LargestClearRect(screen, stick, 2);
    EXPECT_EQ(r, (Rect{0, 80, 2000, 920})) << r.x << " " << r.y << " " << r.width;
}
