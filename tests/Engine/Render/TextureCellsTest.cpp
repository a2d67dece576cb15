// Tiled and scrolled pictures on backends that take texture coordinates in [0, 1] only.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Render/Backend/TextureCells.h"

using namespace engine;

namespace {

float Area(const Vertex* t) {
    Vector2 a = t[0].position, b = t[1].position, c = t[2].position;
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// Barycentric texture coordinate of screen point p in triangle t; false when p is outside.
bool UvAt(const Vertex* t, Vector2 p, Vector2& uv) {
    Vector2 a = t[0].position, b = t[1].position, c = t[2].position;
    float d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    if (std::fabs(d) < 1e-9f) return false;
    float l0 = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / d;
    float l1 = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / d;
    float l2 = 1 - l0 - l1;
    const float e = -1e-4f;
    if (l0 < e || l1 < e || l2 < e) return false;
    uv = t[0].uv * l0 + t[1].uv * l1 + t[2].uv * l2;
    return true;
}

float Wrapped(float c, WrapMode wrap) {
    return wrap == WrapMode::Repeat ? c - std::floor(c) : std::clamp(c, 0.f, 1.f);
}

struct Case {
    const char* name;
    Vector2 uvMin, uvMax;  // texture coordinates at the quad's bottom-left and top-right
    WrapMode wrap;
};

}  // namespace

TEST(TextureCellsTest, EveryPieceInsideAndSampledAsTheWrapModeReads) {
    const Case cases[] = {
        {"inside", {0, 0}, {1, 1}, WrapMode::Repeat},
        {"rounding noise", {-1e-7f, 0}, {1.0000001f, 1}, WrapMode::Clamp},
        {"tiled 3.5 x 2", {0, 0}, {3.5f, 2}, WrapMode::Repeat},
        {"scrolled by an offset", {0.37f, 0}, {1.37f, 1}, WrapMode::Repeat},
        {"negative offset", {-2.25f, -0.5f}, {-0.75f, 0.5f}, WrapMode::Repeat},
        {"clamped past both edges", {-0.5f, -1}, {1.5f, 2}, WrapMode::Clamp},
        {"far from the origin", {1000.2f, 7}, {1001.9f, 8}, WrapMode::Repeat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A 200 x 100 pixel quad as two triangles (bottom-left, top-left, top-right, ...).
        Vertex bl{{0, 0}, c.uvMin}, tl{{0, 100}, {c.uvMin.x, c.uvMax.y}}, tr{{200, 100}, c.uvMax},
            br{{200, 0}, {c.uvMax.x, c.uvMin.y}};
        std::vector<Vertex> in{bl, tl, tr, bl, tr, br}, out;
        CutIntoTextureCells(in, c.wrap, out);
        ASSERT_EQ(out.size() % 3, 0u);
        float area = 0;
        for (size_t i = 0; i < out.size(); i += 3) {
            area += Area(&out[i]);
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(out[i + k].uv.x, 0.f);
                EXPECT_LE(out[i + k].uv.x, 1.f);
                EXPECT_GE(out[i + k].uv.y, 0.f);
                EXPECT_LE(out[i + k].uv.y, 1.f);
            }
        }
        EXPECT_NEAR(area, 200.f * 100.f, 1.f) << "the pieces cover the quad exactly";
        // Sample points (away from cell borders, where both sides are right) read the same
        // texel as the wrap mode would give the original coordinate.
        for (float x = 3.7f; x < 200; x += 9.3f)
            for (float y = 2.9f; y < 100; y += 7.1f) {
                Vector2 want{c.uvMin.x + (c.uvMax.x - c.uvMin.x) * x / 200,
                             c.uvMin.y + (c.uvMax.y - c.uvMin.y) * y / 100};
                Vector2 frac{want.x - std::floor(want.x), want.y - std::floor(want.y)};
                if (frac.x < 0.01f || frac.x > 0.99f || frac.y < 0.01f || frac.y > 0.99f) continue;
                Vector2 got;
                bool found = false;
                for (size_t i = 0; i < out.size() && !found; i += 3)
                    found = UvAt(&out[i], {x, y}, got);
                ASSERT_TRUE(found) << "no piece covers " << x << "," << y;
                EXPECT_NEAR(got.x, Wrapped(want.x, c.wrap), 2e-3f) << x << "," << y;
                EXPECT_NEAR(got.y, Wrapped(want.y, c.wrap), 2e-3f) << x << "," << y;
            }
    }
}

TEST(TextureCellsTest, ColoursAreInterpolatedAtTheCuts) {
    Vertex a{{0, 0}, {0, 0}, {1, 0, 0, 1}}, b{{0, 10}, {0, 1}, {1, 0, 0, 1}},
        c{{40, 0}, {4, 0}, {0, 0, 1, 1}};
    std::vector<Vertex> out;
    CutIntoTextureCells({a, b, c}, WrapMode::Repeat, out);
    ASSERT_GE(out.size(), 9u);
    for (const Vertex& v : out) {
        // Along the bottom edge red fades to blue with x.
        if (v.position.y != 0) continue;
        EXPECT_NEAR(v.color.r, 1 - v.position.x / 40, 1e-4f);
        EXPECT_NEAR(v.color.b, v.position.x / 40, 1e-4f);
    }
}

// SDL's software renderer read past a picture's end for a background reaching far beyond
// the target (a crash in the sanitizer build): the backend cuts such triangles to the target.
TEST(TextureCellsTest, TrianglesAreCutToTheTargetAndKeepTheirTextureMapping) {
    const Vertex big[3] = {{{-300, -80}, {0, 0}}, {{930, -80}, {1, 0}}, {{930, 370}, {1, 1}}};
    const Vertex small[3] = {{{10, 10}, {0, 0}}, {{20, 10}, {1, 0}}, {{20, 20}, {1, 1}}};
    std::vector<Vertex> in(big, big + 3), out;
    in.insert(in.end(), small, small + 3);
    ClipToRect(in, -1, -1, 641, 361, out);
    ASSERT_EQ(out.size() % 3, 0u);
    ASSERT_GE(out.size(), 6u);
    for (const Vertex& v : out) {
        EXPECT_GE(v.position.x, -1.001f);
        EXPECT_LE(v.position.x, 641.001f);
        EXPECT_GE(v.position.y, -1.001f);
        EXPECT_LE(v.position.y, 361.001f);
    }
    // The inside triangle passes unchanged; the cut one maps a point as the whole did.
    EXPECT_EQ(out[out.size() - 3].position, small[0].position);
    Vector2 uvWhole, uvCut;
    const Vector2 p{500, 100};
    ASSERT_TRUE(UvAt(big, p, uvWhole));
    bool found = false;
    for (size_t i = 0; i + 2 < out.size() - 3 && !found; i += 3) found = UvAt(&out[i], p, uvCut);
    ASSERT_TRUE(found);
    EXPECT_NEAR(uvCut.x, uvWhole.x, 1e-3f);
    EXPECT_NEAR(uvCut.y, uvWhole.y, 1e-3f);
}
