// The shapes of images: bar fills, clock wipes, 9-slices and aspect fitting, measured by
// the area and centre of the triangles they make.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/UI/ImageMesh.h"

using namespace engine;
namespace im = engine::image_mesh;

namespace {
// Each mesh test builds a UIMesh in memory, with nothing drawn, and Measure boils its triangles
// down to a Coverage that is compared with shares of kRect. Area alone would accept the right
// amount in the wrong place, so the fill table checks the centre too. FitAspect returns a plain
// Rect and is compared directly.
struct Coverage {
    float area = 0;
    Vector2 centre;
};
Coverage Measure(const UIMesh& m) {
    Coverage c;
    Vector2 weighted;
    // Adding 2 to i, not subtracting it from the unsigned size, keeps an empty mesh from wrapping
    // round; its area stays 0.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                d = m.vertices[m.indices[i + 2]].position;
        // The cross product of two edges is twice the triangle's area, signed by winding; fabs
        // accepts either winding. Overlapping triangles count twice, so they show up as too much
        // area.
        float area = std::fabs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
        c.area += area;
        weighted += (a + b + d) * (area / 3);
    }
    if (c.area > 0) c.centre = weighted / c.area;
    return c;
}
const Rect kRect{-100, -50, 200, 100};  // area 20000
const Rect kUv{0, 0, 1, 1};
}  // namespace

TEST(ImageMesh, FilledShapesCoverTheirShareOfTheRectangle) {
    // Fractions run from the bottom-left corner. The eighth of a clock is the triangle (0.5, 0.5),
    // (0.5, 0), (0, 0), whose mean is (1/3, 1/6). Three quarters lacks the quarter centred on
    // (0.75, 0.25), so x is (0.5 - 0.25 * 0.75) / 0.75 = 0.5 - 1/12.
    struct Case {
        const char* name;
        int method, origin;
        bool clockwise;
        float amount;
        float share;     // of the rectangle's area
        Vector2 centre;  // of the covered part, in fractions of the rectangle
    } cases[] = {
        {"bar from the left", 0, 0, true, 0.3f, 0.3f, {0.15f, 0.5f}},
        {"bar from the right", 0, 1, true, 0.3f, 0.3f, {0.85f, 0.5f}},
        {"bar from the top", 1, 1, true, 0.4f, 0.4f, {0.5f, 0.8f}},
        {"clock, an eighth", 4, 0, true, 0.125f, 0.125f, {1 / 3.f, 1 / 6.f}},
        {"clock, a quarter from the bottom", 4, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}},
        {"clock, a quarter the other way", 4, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}},
        {"clock, a quarter from the top", 4, 2, true, 0.25f, 0.25f, {0.75f, 0.75f}},
        {"clock, half", 4, 1, true, 0.5f, 0.5f, {0.5f, 0.25f}},
        {"clock, three quarters", 4, 0, true, 0.75f, 0.75f, {0.5f - 1 / 12.f, 0.5f + 1 / 12.f}},
        {"clock, full", 4, 3, true, 1, 1, {0.5f, 0.5f}},
        {"clock, none", 4, 0, true, 0, 0, {0, 0}},
        {"quarter wipe, half", 2, 0, true, 0.5f, 0.5f, {1 / 3.f, 2 / 3.f}},
        {"half wipe, half", 3, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        {"amount above one", 4, 0, true, 1.5f, 1, {0.5f, 0.5f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        UIMesh m;
        im::Filled(m, kRect, kUv, k.method, k.amount, k.origin, k.clockwise, Color::white());
        Coverage c = Measure(m);
        EXPECT_NEAR(c.area / 20000, k.share, 1e-4f);
        // An empty shape has no centre to compare, as Measure sets one only for a positive area.
        if (k.share > 0) {
            EXPECT_NEAR((c.centre.x - kRect.x) / kRect.width, k.centre.x, 1e-3f);
            EXPECT_NEAR((c.centre.y - kRect.y) / kRect.height, k.centre.y, 1e-3f);
        }
        // Texture coordinates follow the positions across the whole picture.
        for (const UIVertex& v : m.vertices) {
            // kUv spans 0 to 1, so a bar cut at x = -40 must end at u = 0.3: the fill crops the
            // picture and does not squeeze it.
            EXPECT_NEAR(v.uv.x, (v.position.x - kRect.x) / kRect.width, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y - kRect.y) / kRect.height, 1e-4f);
        }
    }
}

TEST(ImageMesh, ClockWipeGrowsSteadilyWithTheAmount) {
    // Starts below zero so that the empty shape at amount 0 passes the first comparison.
    float last = -1;
    for (int i = 0; i <= 100; ++i) {
        UIMesh m;
        im::Filled(m, kRect, kUv, 4, i / 100.f, 0, true, Color::white());
        float a = Measure(m).area;
        EXPECT_GE(a, last);
        last = a;
    }
    EXPECT_NEAR(last, 20000, 1e-2f);
}

TEST(ImageMesh, SlicedKeepsBordersAndShrinksThemInSmallRectangles) {
    UIMesh m;
    im::Sliced(m, kRect, kUv, {10, 10, 10, 10}, {0.1f, 0.1f, 0.1f, 0.1f}, true, Color::white());
    // Three columns by three rows of quads, each two triangles with their own six indices.
    EXPECT_EQ(m.indices.size(), 9u * 6);
    EXPECT_NEAR(Measure(m).area, 20000, 1e-2f);
    // The bottom-left corner piece: 10 x 10 units showing the picture's corner.
    EXPECT_EQ(m.vertices[0].position, (Vector2{-100, -50}));
    // Vertex 2 is the corner diagonally opposite vertex 0, so this relies on the order in which
    // the first quad is written.
    EXPECT_EQ(m.vertices[2].position, (Vector2{-90, -40}));
    EXPECT_NEAR(m.vertices[2].uv.x, 0.1f, 1e-6f);

    UIMesh small;
    // Borders of 10 + 10 exceed the width of 15 and shrink by 15/20. The height of 100 still has
    // room for three rows, leaving 2 x 3 pieces that cover the whole rectangle even without a
    // centre.
    im::Sliced(small, {0, 0, 15, 100}, kUv, {10, 10, 10, 10}, {0.1f, 0.1f, 0.1f, 0.1f}, false,
               Color::white());
    // Borders meet in the middle (7.5 each), no centre piece and no empty middle column.
    EXPECT_EQ(small.indices.size(), 6u * 6);
    EXPECT_NEAR(Measure(small).area, 15 * 100 - 0, 1e-2f);
}

TEST(ImageMesh, FitAspectKeepsTheRatioInsideByPivot) {
    // The ratio is width over height: 1 gives 100 x 100, and the spare width of 100 times pivot
    // 0.5 puts x at 50.
    Rect r = im::FitAspect({0, 0, 200, 100}, 1, {0.5f, 0.5f});
    EXPECT_EQ(r, (Rect{50, 0, 100, 100}));
    // Ratio 4 fills the width and needs a height of 50; pivot y of 1 puts all the spare 50 below.
    r = im::FitAspect({0, 0, 200, 100}, 4, {0, 1});
    EXPECT_EQ(r, (Rect{0, 50, 200, 50}));
}
