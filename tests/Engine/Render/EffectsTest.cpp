// Each material effect drawn off-screen on a small quad, checked pixel by pixel.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Effects/Effect.h"
#include "Engine/Render/MeshBuilder.h"
#include "Engine/Render/Renderer.h"
#include "Support/EngineFixture.h"
#include "tests/Engine/Render/RenderTestSupport.h"

using namespace engine;
using testing_support::ItemSource;
using testing_support::Near;

namespace {

// Shared frame for the pixel tests: one source object submits the item again at each draw and
// reads the fields below at that moment. A test can therefore change a field or a material value
// and simply draw again.
class EffectsTest : public testing_support::EngineTest {
protected:
    // One 40x40 item covering a 40x40 black frame, white unless told otherwise.
    std::shared_ptr<Material> mat;
    // While this is null the item is a flat rectangle in the colour below.
    std::shared_ptr<Texture> texture;
    Color color = Color::white();
    // Left unset, hole positions are given in screen pixels; once set, they are given in this
    // rectangle's own units.
    std::optional<Rect> effectRect;

    void SetUp() override {
        EngineTest::SetUp();
        auto& src = GameObject::Create("Source").AddComponent<ItemSource>();
        // The lambda holds the fixture by pointer, so the source must not be drawn after the
        // fixture is gone.
        src.submit = [this](DrawList& list, const RenderView&) {
            DrawItem& item = list.AddScreen(0);
            item.SetRect({0, 0, 40, 40});
            item.texture = texture;
            item.material = mat;
            item.color = color;
            item.effectRect = effectRect;
        };
    }
    // Several tests keep two results side by side, so each call has to give a picture of its own.
    std::shared_ptr<Texture> Draw() { return Renderer::Get().RenderToTexture(40, 40); }
    // Looks at the red channel only, which is enough for a white item on black: fully shown is 40
    // * 40 = 1600, fully hidden is 0. A pure blue pixel does not count.
    static int CountLit(const Texture& f) {
        int n = 0;
        for (int y = 0; y < f.height(); ++y)
            for (int x = 0; x < f.width(); ++x) n += f.GetPixel(x, y).r > 128 ? 1 : 0;
        return n;
    }
};

TEST_F(EffectsTest, DissolveCoversAtMinusOneAndUncoversAtOne) {
    mat = std::make_shared<Material>("Dissolve");
    // No edge band, so a pixel is counted as either shown or hidden without an edge colour in
    // between.
    mat->SetFloat("_EdgeWidth", 0);
    struct Case {
        float value;
        int minLit, maxLit;
    } cases[] = {{-1, 1600, 1600}, {-3, 1600, 1600}, {0, 400, 1200}, {1, 0, 0}, {2, 0, 0}};
    // Values past either end must act like the end itself. At 0 the share depends on the noise, so
    // a quarter to three quarters of the 1600 pixels is accepted.
    for (const Case& c : cases) {
        mat->SetFloat("_Dissolve", c.value);
        int lit = CountLit(*Draw());
        EXPECT_GE(lit, c.minLit) << "_Dissolve " << c.value;
        EXPECT_LE(lit, c.maxLit) << "_Dissolve " << c.value;
    }
    // Rising values only ever remove pixels.
    mat->SetFloat("_Dissolve", -0.5f);
    auto a = Draw();
    mat->SetFloat("_Dissolve", 0.5f);
    auto b = Draw();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (b->GetPixel(x, y).r > 128) {
                // Checked per pixel, since falling counts alone would not notice a pixel that
                // comes back.
                EXPECT_GT(a->GetPixel(x, y).r, 128) << x << "," << y;
            }
}

// A dissolve samples its picture only where it shows and around it, as its edge moves: a
// backend that filters without weighting by alpha blends a shown pixel with its neighbours'
// colours, so those must be the source's too. Each step of a tween must make the picture a
// dissolve sampled whole beforehand makes, wherever a shown pixel or its neighbour is.
TEST_F(EffectsTest, ADissolveTweenPaintsWhatAWhollySampledPicturePaints) {
    // Every texel has its own pair of red and green values, so a pixel sampled from the wrong
    // place or not at all stands out.
    auto source = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            source->SetPixel(x, y, {uint8_t(30 * x), uint8_t(200 - 20 * y), 90, 255});
    // Builds the meshes without a renderer and takes the first one's texture, the picture the
    // dissolve painted. Without any mesh it returns null, which the ASSERT in the loop catches.
    auto picture = [&](const std::shared_ptr<Material>& m) {
        DrawItem item;
        item.texture = source;
        item.material = m;
        item.SetRect({0, 0, 60, 40});
        std::vector<Mesh> meshes;
        BuildMeshes(item, RenderView{}, meshes);
        return meshes.empty() ? nullptr : meshes[0].texture;
    };
    auto tweened = std::make_shared<Material>("Dissolve");
    auto whole = std::make_shared<Material>("Dissolve");
    for (const auto& m : {tweened, whole}) {
        m->SetFloat("_NoiseScale", 3);
        m->SetFloat("_EdgeWidth", 0);  // with no edge colour, hidden pixels keep the source's
    }
    whole->SetFloat("_Dissolve", -1);
    // At -1 nothing is hidden, so this makes the material sample the entire picture up front. The
    // result is dropped: what matters is the state left behind, which the tweened material does
    // not get.
    picture(whole);
    // The values fall, so the tweened picture starts almost hidden and uncovers more at each step,
    // and has to fill in newly shown pixels as it goes.
    for (float value : {0.95f, 0.7f, 0.4f, 0.1f, -0.2f, -0.5f, -0.8f, -1.f}) {
        tweened->SetFloat("_Dissolve", value);
        whole->SetFloat("_Dissolve", value);
        auto a = picture(tweened), b = picture(whole);
        ASSERT_TRUE(a && b);
        // True if the pixel or one of its eight neighbours is visible in the reference picture.
        // Neighbours beyond the border are skipped, so corners look at four pixels.
        auto shownNear = [&](int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < b->width() && ny < b->height() &&
                        b->GetPixel(nx, ny).a > 0)
                        return true;
                }
            return false;
        };
        int shown = 0, differ = 0;
        for (int y = 0; y < b->height(); ++y)
            for (int x = 0; x < b->width(); ++x) {
                shown += b->GetPixel(x, y).a > 0;
                // Hidden pixels with no shown neighbour are left out, because the tweened picture
                // need not have sampled them yet.
                if (shownNear(x, y)) differ += !(a->GetPixel(x, y) == b->GetPixel(x, y));
            }
        EXPECT_EQ(differ, 0) << "_Dissolve " << value << ", " << shown << " pixels shown";
    }
}

TEST_F(EffectsTest, DissolveEdgeGlowsInItsColour) {
    mat = std::make_shared<Material>("Dissolve");
    mat->SetFloat("_Dissolve", 0);
    mat->SetFloat("_EdgeWidth", 0.2f);
    mat->SetColor("_EdgeColor", {1, 0, 0, 1});
    color = {0, 0, 1, 1};  // blue picture, red edge
    auto f = Draw();
    int red = 0, blue = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            Color32 p = f->GetPixel(x, y);
            // The two conditions exclude each other, and a blend such as equal medium red and blue
            // counts for neither.
            red += p.r > 150 && p.b < 100;
            blue += p.b > 150 && p.r < 100;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
}

TEST_F(EffectsTest, RectHoleIsMeasuredInTheEffectRect) {
    // The item spans canvas units -100..100 (origin at the centre, as a canvas's pivot).
    effectRect = Rect{-100, -100, 200, 200};
    mat = std::make_shared<Material>("RectHole");
    mat->SetVector("_Center", {50, -50, 0, 0});  // lower-right quarter: pixel (30, 10)
    // The sliders are half extents. The rectangle puts 200 units on 40 pixels, 5 units each, so
    // the hole reaches 5 px to either side and 2 px up and down from its centre.
    mat->SetFloat("_SliderX", 25);
    mat->SetFloat("_SliderY", 10);
    mat->SetFloat("_Softness", 0);
    // Pixel centres are what is measured: column 24 is at 24.5 * 5 - 100 = 22.5, which is 27.5
    // units from the centre at 50 and so outside the 25.
    auto f = Draw();
    EXPECT_TRUE(Near(f->GetPixel(30, 10), {0, 0, 0, 255}));        // hole: the black frame shows
    EXPECT_TRUE(Near(f->GetPixel(26, 10), {0, 0, 0, 255}));        // 20 units = 4 px off centre
    EXPECT_TRUE(Near(f->GetPixel(30, 11), {0, 0, 0, 255}));        // 7.5 units above the centre
    EXPECT_TRUE(Near(f->GetPixel(24, 10), {255, 255, 255, 255}));  // 30 units off: mask
    EXPECT_TRUE(Near(f->GetPixel(30, 13), {255, 255, 255, 255}));  // 17.5 units above
    EXPECT_TRUE(Near(f->GetPixel(10, 30), {255, 255, 255, 255}));
    // A zero-size hole (even with a soft rim asked for) leaves the whole mask.
    mat->SetFloat("_SliderX", 0);
    mat->SetFloat("_SliderY", 0);
    mat->SetFloat("_Softness", 8);
    // Without a special case for size zero, the soft rim could still eat a spot out of the mask
    // around the centre.
    EXPECT_EQ(CountLit(*Draw()), 1600);
}

TEST_F(EffectsTest, CircleHoleDefaultsToScreenPixels) {
    mat = std::make_shared<Material>("CircleHole");
    mat->SetVector("_Center", {20, 20, 0, 0});
    // The slider is the radius, here 8 pixels because no effect rectangle is set.
    mat->SetFloat("_Slider", 8);
    mat->SetFloat("_Softness", 0);
    auto f = Draw();
    EXPECT_TRUE(Near(f->GetPixel(20, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(f->GetPixel(25, 24), {0, 0, 0, 255}));        // about 6.4 px from the centre
    EXPECT_TRUE(Near(f->GetPixel(27, 27), {255, 255, 255, 255}));  // about 10 px away
    // About 9.5 px straight up, just outside the radius.
    EXPECT_TRUE(Near(f->GetPixel(20, 29), {255, 255, 255, 255}));
}

TEST_F(EffectsTest, EnergyGaugeFillsFromTheBottom) {
    mat = std::make_shared<Material>("EnergyGauge");
    mat->SetColor("_FillColor", {1, 0, 0, 1});
    mat->SetColor("_EmptyColor", {0, 0, 1, 1});
    struct Case {
        float fill;
        Color32 bottom, top;
    } cases[] = {{0.5f, {255, 0, 0, 255}, {0, 0, 255, 255}},
                 {0, {0, 0, 255, 255}, {0, 0, 255, 255}},
                 {1, {255, 0, 0, 255}, {255, 0, 0, 255}},
                 {1.5f, {255, 0, 0, 255}, {255, 0, 0, 255}}};
    // Row 0 is the bottom, so row 3 lies under and row 36 over a half-full surface at row 20. A
    // fill of 1.5 must look the same as 1.
    for (const Case& c : cases) {
        mat->SetFloat("_FillAmount", c.fill);
        auto f = Draw();
        EXPECT_TRUE(Near(f->GetPixel(20, 3), c.bottom)) << "fill " << c.fill;
        EXPECT_TRUE(Near(f->GetPixel(20, 36), c.top)) << "fill " << c.fill;
    }
}

TEST_F(EffectsTest, EnergyGaugeWaveMovesWithTimeOnlyWhileSet) {
    mat = std::make_shared<Material>("EnergyGauge");
    mat->SetFloat("_FillAmount", 0.5f);
    mat->SetColor("_FillColor", {1, 0, 0, 1});
    mat->SetColor("_EmptyColor", {0, 0, 1, 1});
    mat->SetFloat("_WaveFrequency", 1);
    mat->SetFloat("_WaveAmplitude", 0.2f);
    mat->SetFloat("_WaveSpeed", 1);
    // Climbs the column from the bottom while pixels are red and returns the first row that is
    // not. The bound comes first in the test so that a full column ends at 40 without reading
    // outside the picture.
    auto surfaceAt = [](const Texture& f, int x) {
        int y = 0;
        while (y < 40 && f.GetPixel(x, y).r > 128) ++y;
        return y;
    };
    Frames(1);
    auto a = Draw();
    // Only time changes between these two draws, so a different surface height can come from
    // nothing but the wave's motion.
    Seconds(0.25f);
    auto b = Draw();
    EXPECT_NE(surfaceAt(*a, 10), surfaceAt(*b, 10));
    // Frequency and speed stay set; zero amplitude alone must flatten the surface to 0.5 * 40 = 20
    // rows in every column and at any time.
    mat->SetFloat("_WaveAmplitude", 0);
    auto c = Draw();
    Seconds(0.25f);
    auto d = Draw();
    EXPECT_EQ(surfaceAt(*c, 10), 20);
    EXPECT_EQ(surfaceAt(*d, 10), 20);
    EXPECT_EQ(surfaceAt(*d, 30), 20);
}

TEST_F(EffectsTest, ClothSwayBendsTheBottomAndKeepsTheTop) {
    auto sway = std::make_shared<Material>("ClothSway");
    DrawItem item;
    item.SetRect({0, 0, 100, 200});
    item.material = sway;
    RenderView view;
    // Rebuilds the meshes with the current wind and finds the leftmost and rightmost vertex at
    // height y. This relies on the sway leaving vertex heights alone. If no vertex matches, the
    // start values remain and hi - lo becomes hugely negative, so the width check fails.
    auto extent = [&](float& minX, float& maxX, float y) {
        std::vector<Mesh> meshes;
        BuildMeshes(item, view, meshes);
        minX = 1e9f;
        maxX = -1e9f;
        for (const Mesh& m : meshes)
            for (const Vertex& v : m.vertices)
                if (std::fabs(v.position.y - y) < 1e-3f) {
                    minX = std::min(minX, v.position.x);
                    maxX = std::max(maxX, v.position.x);
                }
    };
    float lo, hi;
    // Still air must leave the hem exactly where the rectangle puts it, 0 to 100.
    sway->SetFloat("_WindDirection", 0);
    extent(lo, hi, 0);
    EXPECT_NEAR(lo, 0, 1e-3);
    EXPECT_NEAR(hi, 100, 1e-3);
    sway->SetFloat("_WindDirection", 2);
    extent(lo, hi, 0);
    EXPECT_GT(lo, 10);             // the hem swings with the wind
    EXPECT_NEAR(hi - lo, 100, 5);  // a small ripple, no tearing
    extent(lo, hi, 200);
    EXPECT_NEAR(lo, 0, 1e-3);  // the top stays on the line
    // The opposite sign must swing the hem to the other side, past the left edge.
    sway->SetFloat("_WindDirection", -2);
    extent(lo, hi, 0);
    EXPECT_LT(lo, -10);
}

TEST_F(EffectsTest, TextureOffsetScrollsARepeatingTexture) {
    // Two texels over 40 pixels give a red left half and a green right half, and point filtering
    // keeps both colours pure up to the border.
    texture = std::make_shared<Texture>(2, 1);
    texture->filter = FilterMode::Point;
    texture->wrap = WrapMode::Repeat;
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {0, 255, 0, 255});
    mat = std::make_shared<Material>();
    auto f = Draw();
    EXPECT_TRUE(Near(f->GetPixel(5, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(f->GetPixel(35, 20), {0, 255, 0, 255}));
    // Half a width swaps the halves: pixel 5 sits at u = 5.5 / 40 = 0.1375 and now reads 0.6375,
    // the green texel, while pixel 35 passes 1 and wraps to red.
    mat->SetTextureOffset("_MainTex", {0.5f, 0});
    f = Draw();
    EXPECT_TRUE(Near(f->GetPixel(5, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f->GetPixel(35, 20), {255, 0, 0, 255}));
    // Only the fraction 0.25 matters after wrapping: pixel 25 reads 0.6375 + 0.25 = 0.8875, still
    // green, and pixel 35 reads 1.1375, back at 0.1375 in the red.
    mat->SetTextureOffset("_MainTex", {3.25f, 0});  // wraps: a quarter texel further
    f = Draw();
    EXPECT_TRUE(Near(f->GetPixel(5, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(f->GetPixel(25, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(f->GetPixel(35, 20), {255, 0, 0, 255}));
}

// Scrolled and scaled layers are cut at every repeat; whatever the offset, every backend
// gets texture coordinates within [0, 1] (GPU renderers refuse -0.0000001).
TEST(ScrolledLayerMesh, TextureCoordinatesStayWithinTheTexture) {
    struct Case {
        WrapMode wrap;
        Vector2 offset, scale;
    };
    // The cases mix several repeats, negative offsets and offsets a hair from zero. With offset
    // -0.7 and scale 2.5 the layer runs from -0.7 to 1.8, so it has to be cut at 0 and at 1.
    const Case cases[] = {{WrapMode::Repeat, {0.25f, 0}, {1, 1}},
                          {WrapMode::RepeatX, {0.3333333f, 0}, {3, 1}},
                          {WrapMode::RepeatX, {-0.7f, 0.2f}, {2.5f, 1}},
                          {WrapMode::Repeat, {1e-7f, -1e-7f}, {1, 1}},
                          {WrapMode::Repeat, {2.9999999f, 0.5f}, {3, 2}},
                          {WrapMode::Clamp, {0.4f, 0}, {1, 1}}};
    for (const Case& c : cases) {
        DrawItem item;
        item.texture = std::make_shared<Texture>(8, 8);
        item.texture->wrap = c.wrap;
        // None of these numbers is exact in binary, so cut positions and the coordinates worked
        // out from them carry rounding errors that could slip past 0 or 1.
        item.SetRect({10.3f, 20.7f, 777.1f, 133.3f});
        item.material = std::make_shared<Material>();
        item.material->SetMainTextureOffset(c.offset);
        item.material->SetMainTextureScale(c.scale);
        std::vector<Mesh> meshes;
        BuildMeshes(item, RenderView{}, meshes);
        // With no meshes the loops below would pass without checking anything.
        ASSERT_FALSE(meshes.empty());
        for (const Mesh& m : meshes)
            for (const Vertex& v : m.vertices) {
                // No tolerance on purpose: a value a single rounding step outside the range must
                // fail.
                EXPECT_TRUE(v.uv.x >= 0.f && v.uv.x <= 1.f) << v.uv.x;
                EXPECT_TRUE(v.uv.y >= 0.f && v.uv.y <= 1.f) << v.uv.y;
            }
    }
}

TEST_F(EffectsTest, UnknownShaderDrawsPlainlyAndIsLoggedOnce) {
    mat = std::make_shared<Material>("Hologram");
    // The first draw may log the unknown name; the second is there to show that the message is not
    // repeated.
    Draw();
    auto f = Draw();
    // All 1600 pixels are lit, so the item falls back to a plain draw instead of vanishing.
    EXPECT_EQ(CountLit(*f), 1600);
    EXPECT_EQ(engine::Log::Count("Unknown shader \"Hologram\""), 1);
}

}  // namespace
