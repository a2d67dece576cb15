#include "Engine/Render/Backend/SoftTarget.h"

#include <gtest/gtest.h>

#include "tests/Engine/Render/RenderTestSupport.h"

using namespace engine;
using testing_support::Near;

namespace {

Mesh Quad(std::array<Vector2, 4> c, Color color, BlendMode blend = BlendMode::Alpha) {
    Mesh m;
    m.blend = blend;
    m.AddQuad({c[0], {0, 0}, color}, {c[1], {0, 1}, color}, {c[2], {1, 1}, color},
              {c[3], {1, 0}, color});
    return m;
}

TEST(SoftTarget, TranslucentQuadsCoverEachPixelOnce) {
    // A rotated half-transparent quad: its two triangles share a diagonal edge, which must
    // not come out darker or lighter than the rest.
    SoftTarget t(32, 32);
    t.Clear({0, 0, 0, 1});
    t.Draw(Quad({Vector2{3, 5}, {9, 27}, {29, 24}, {22, 2}}, {1, 1, 1, 0.5f}));
    int inside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            Color32 p = t.frame().GetPixel(x, y);
            if (p.r == 0) continue;
            ++inside;
            EXPECT_TRUE(Near(p, {128, 128, 128, 255}, 1)) << x << "," << y;
        }
    EXPECT_GT(inside, 300);
    // Two quads side by side leave no gap and no double row.
    SoftTarget u(16, 8);
    u.Clear({0, 0, 0, 1});
    u.Draw(Quad({Vector2{0, 0}, {0, 8}, {7.5f, 8}, {7.5f, 0}}, {1, 1, 1, 0.5f}));
    u.Draw(Quad({Vector2{7.5f, 0}, {7.5f, 8}, {16, 8}, {16, 0}}, {1, 1, 1, 0.5f}));
    for (int x = 0; x < 16; ++x)
        EXPECT_TRUE(Near(u.frame().GetPixel(x, 4), {128, 128, 128, 255}, 1));
}

TEST(SoftTarget, ShrunkTexturesAreFiltered) {
    // A 64 px checkerboard of 1 px squares drawn into 8 px averages to grey instead of
    // picking single texels.
    auto checker = std::make_shared<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker->SetPixel(x, y,
                              (x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
    SoftTarget t(8, 8);
    t.Clear({1, 0, 0, 1});
    Mesh m = Quad({Vector2{0, 0}, {0, 8}, {8, 8}, {8, 0}}, Color::white());
    m.texture = checker;
    t.Draw(m);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_TRUE(Near(t.frame().GetPixel(x, y), {128, 128, 128, 255}, 12));
}

}  // namespace
