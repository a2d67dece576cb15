#include "Engine/Render/Backend/SoftTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// A picture with clear, translucent and opaque texels and colour that changes every texel,
// so a wrong tap, wrap or weight shows.
std::shared_ptr<Texture> Pattern(int w, int h, FilterMode filter, WrapMode wrap) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t a = (x + 2 * y) % 5 == 0 ? 0 : ((x * 7 + y) % 3 == 0 ? 120 : 255);
            t->SetPixel(x, y, {uint8_t(x * 37 + y * 11), uint8_t(y * 53), uint8_t(x * 91), a});
        }
    t->filter = filter;
    t->wrap = wrap;
    return t;
}

struct RasterCase {
    const char* name;
    FilterMode filter;
    WrapMode wrap;
    BlendMode blend;
    float angle;     // degrees the quad is turned (0: upright pictures take their own path)
    float uvScale;   // texture repeats across the quad (above 1 wraps or clamps)
    Color color[4];  // corner colours (different corners interpolate)
};

// The filled spans against the plain per-pixel formula (Texture::Sample and the blend),
// for pixels away from the quad's edges; and the frame drawn in bands on several threads
// against the meshes drawn one by one.
TEST(SoftTarget, SpansMatchThePerPixelFormulaWhateverTheThreads) {
    const Color white = Color::white(), half = {1, 0.8f, 0.6f, 0.5f};
    const RasterCase cases[] = {
        {"upright bilinear clamped",
         FilterMode::Bilinear,
         WrapMode::Clamp,
         BlendMode::Alpha,
         0,
         1.3f,
         {white, white, white, white}},
        {"magnified upright repeat",
         FilterMode::Bilinear,
         WrapMode::Repeat,
         BlendMode::Alpha,
         0,
         2.5f,
         {half, half, half, half}},
        {"mirrored upright repeat",
         FilterMode::Bilinear,
         WrapMode::Repeat,
         BlendMode::Alpha,
         0,
         -1.2f,
         {white, white, white, white}},
        {"turned bilinear repeatX",
         FilterMode::Bilinear,
         WrapMode::RepeatX,
         BlendMode::Alpha,
         23,
         1.7f,
         {white, white, white, white}},
        {"turned point repeat",
         FilterMode::Point,
         WrapMode::Repeat,
         BlendMode::Alpha,
         41,
         3.f,
         {white, white, white, white}},
        {"additive with corner colours",
         FilterMode::Bilinear,
         WrapMode::Clamp,
         BlendMode::Additive,
         12,
         1.f,
         // Corners of one linear ramp, as the quad's two triangles interpolate them.
         {white, {1, 0.7f, 0.9f, 0.8f}, {0.6f, 0.7f, 0.7f, 0.7f}, {0.6f, 1, 0.8f, 0.9f}}},
        {"vertex alpha above one",
         FilterMode::Bilinear,
         WrapMode::Clamp,
         BlendMode::Alpha,
         0,
         1.f,
         {{1, 1, 1, 1.6f}, {1, 1, 1, 1.6f}, {1, 1, 1, 1.6f}, {1, 1, 1, 1.6f}}},
    };
    for (const RasterCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto tex = Pattern(13, 9, c.filter, c.wrap);
        const Vector2 mid{160, 120};
        const float rad = c.angle * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
        auto corner = [&](float dx, float dy) {
            return Vector2{mid.x + dx * cs - dy * sn, mid.y + dx * sn + dy * cs};
        };
        const Vector2 bl = corner(-130, -90), tl = corner(-130, 90), tr = corner(130, 90),
                      br = corner(130, -90);
        Mesh m;
        m.texture = tex;
        m.blend = c.blend;
        const float s = c.uvScale, o = -0.15f;
        m.AddQuad({bl, {o, o}, c.color[0]}, {tl, {o, o + s}, c.color[1]},
                  {tr, {o + s, o + s}, c.color[2]}, {br, {o + s, o}, c.color[3]});
        // Under a second, smaller quad, so blending over drawn pixels is checked as well.
        Mesh over = m;
        for (Vertex& v : over.vertices) v.position = mid + (v.position - mid) * 0.5f;

        const Color background = {0.2f, 0.4f, 0.3f, 1};
        SoftTarget banded(320, 240), single(320, 240);
        banded.Clear(background);
        banded.DrawAll({m, over});
        single.Clear(background);
        single.Draw(m);
        single.Draw(over);
        EXPECT_TRUE(std::equal(banded.frame().data(), banded.frame().data() + 320 * 240 * 4,
                               single.frame().data()));

        // The expected colour of pixels well inside the big quad and outside the small one.
        SoftTarget reference(320, 240);
        reference.Clear(background);
        reference.Draw(m);
        int checked = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                Vector2 p{x + 0.5f, y + 0.5f}, d = p - mid;
                float lx = d.x * cs + d.y * sn, ly = -d.x * sn + d.y * cs;  // quad space
                if (std::fabs(lx) > 127 || std::fabs(ly) > 87) continue;
                float fu = (lx + 130) / 260, fv = (ly + 90) / 180;
                if (c.filter == FilterMode::Point) {  // a centre on a texel border goes either way
                    float tu = (o + fu * s) * tex->width(), tv = (o + fv * s) * tex->height();
                    auto border = [](float q) { return std::fabs(q - std::round(q)) < 0.02f; };
                    if (border(tu) || border(tv)) continue;
                }
                Color t = tex->Sample(o + fu * s, o + fv * s);
                Color vc = Color::Lerp(Color::Lerp(c.color[0], c.color[3], fu),
                                       Color::Lerp(c.color[1], c.color[2], fu), fv);
                float sa = t.a * vc.a;
                Color want = background;
                if (sa > 0.5f / 255.f) {
                    Color src{t.r * vc.r, t.g * vc.g, t.b * vc.b, 1};
                    if (c.blend == BlendMode::Additive)
                        want = {background.r + src.r * sa, background.g + src.g * sa,
                                background.b + src.b * sa, 1};
                    else if (sa >= 1)
                        want = src;
                    else
                        want = Color::Lerp(background, src, sa);
                }
                want.a = 1;
                ++checked;
                ASSERT_TRUE(Near(reference.frame().GetPixel(x, y), Color32::FromColor(want), 2))
                    << x << "," << y;
            }
        EXPECT_GT(checked, 30000);
    }
}

}  // namespace
