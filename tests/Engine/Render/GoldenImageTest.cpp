// Off-screen frames compared with reference pictures in tests/Engine/Render/golden/.
// Run with ELVES_UPDATE_GOLDEN=1 to write the references anew (then look at them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Backend/OffscreenTarget.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Support/EngineFixture.h"
#include "Support/TestPaths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A soft-edged disc with a vertical colour ramp and a dark stripe, so orientation shows.
std::shared_ptr<Texture> Disc() {
    auto t = std::make_shared<Texture>(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            float d = std::hypot(x - 15.5f, y - 15.5f) / 16.f;
            float a = std::clamp((1.f - d) * 8.f, 0.f, 1.f);
            bool stripe = x >= 20 && x < 24;
            uint8_t r = stripe ? 40 : 250, g = static_cast<uint8_t>(stripe ? 40 : 120 + y * 4);
            t->SetPixel(x, y, {r, g, 60, static_cast<uint8_t>(a * 255)});
        }
    return t;
}

std::shared_ptr<Texture> Panel() {
    auto t = std::make_shared<Texture>(12, 12, Color32{240, 230, 200, 255});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 3 || y < 3 || x >= 9 || y >= 9) t->SetPixel(x, y, {90, 60, 40, 255});
    return t;
}

// A piece of cloth 24 x 32: a warm body with darker vertical stripes and a pale hem.
std::shared_ptr<Texture> ClothPicture() {
    auto t = std::make_shared<Texture>(24, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
            bool stripe = x % 8 < 2, hem = y < 4;
            Color32 c = hem ? Color32{250, 240, 210, 255}
                            : (stripe ? Color32{150, 40, 60, 255} : Color32{230, 90, 90, 255});
            t->SetPixel(x, y, c);
        }
    return t;
}

// A repeating strip 32 x 16: three bars of different colours and widths on cream, so a
// texture offset shows as a shift of the bars.
std::shared_ptr<Texture> BarsPicture() {
    auto t = std::make_shared<Texture>(32, 16, Color32{240, 230, 200, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            if (x < 3) t->SetPixel(x, y, {40, 90, 160, 255});
            if (x >= 12 && x < 14) t->SetPixel(x, y, {60, 140, 70, 255});
            if (x >= 22 && x < 28 && y > 4) t->SetPixel(x, y, {200, 100, 40, 255});
        }
    t->wrap = WrapMode::RepeatX;
    return t;
}

class GoldenImageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& cam = GameObject::Create("Main Camera");
        cam.transform().localPosition = {0, 0, -10};
        Camera& c = cam.AddComponent<Camera>();
        c.orthographicSize = 2;  // 96x64 frame: 16 px per unit
        c.backgroundColor = {0.35f, 0.55f, 0.8f, 1};
    }
    SpriteRenderer& Add(const std::string& name, std::shared_ptr<Sprite> s, Vector3 at) {
        GameObject& g = GameObject::Create(name);
        g.transform().localPosition = at;
        auto& r = g.AddComponent<SpriteRenderer>();
        r.sprite = std::move(s);
        return r;
    }

    // Compares with the reference: each channel within 10, at most 0.5 % of pixels off.
    void ExpectMatches(const Texture& frame, const std::string& name) {
        fs::path file = fs::path(ELVES_TEST_DIR) / "Engine/Render/golden" / (name + ".png");
        const char* update = std::getenv("ELVES_UPDATE_GOLDEN");
        if (update && std::string(update) == "1") {
            std::string error;
            ASSERT_TRUE(SaveTexturePng(frame, file.string(), error)) << error;
            GTEST_SKIP() << "wrote " << file;
        }
        auto want = Texture::LoadFile(file.string());
        ASSERT_TRUE(want) << "no reference " << file << " (ELVES_UPDATE_GOLDEN=1 writes it)";
        ASSERT_EQ(want->width(), frame.width());
        ASSERT_EQ(want->height(), frame.height());
        int off = 0, worst = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                Color32 a = frame.GetPixel(x, y), b = want->GetPixel(x, y);
                int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, d);
                off += d > 10;
            }
        EXPECT_LE(off, frame.width() * frame.height() / 200)
            << name << ": " << off << " pixels differ (worst by " << worst << ")";
        if (off > frame.width() * frame.height() / 200) {
            std::string error;
            fs::path got = fs::temp_directory_path() / (name + "_actual.png");
            if (SaveTexturePng(frame, got.string(), error))
                ADD_FAILURE() << "this run's picture: " << got;
        }
    }
};

TEST_F(GoldenImageTest, Sprites) {
    auto disc = Sprite::Create(Disc(), {}, {0.5f, 0.5f}, 16);
    Add("Disc", disc, {-1.8f, 0.3f, 0});
    auto& turned = Add("Turned", disc, {0, 0, 0});
    turned.transform().localRotation = 45;
    turned.transform().localScale = {1.5f, 1, 1};
    auto& flipped = Add("Flipped", disc, {1.8f, 0.3f, 0});
    flipped.flipX = true;
    flipped.color = {1, 1, 1, 0.6f};
    auto& panel =
        Add("Panel", Sprite::Create(Panel(), {}, {0.5f, 0.5f}, 16, {3, 3, 3, 3}), {0, -1.4f, 0});
    panel.drawMode = SpriteDrawMode::Sliced;
    panel.size = {4, 0.9f};
    panel.sortingOrder = -1;
    auto& light = GameObject::Create("Glow").AddComponent<Light2D>();
    light.transform().localPosition = {1.8f, 1.2f, 0};
    light.radius = 1;
    ExpectMatches(*Renderer::Get().RenderToTexture(96, 64), "sprites");
}

TEST_F(GoldenImageTest, HoleMasks) {
    auto& panel = Add("Panel", Sprite::Create(Panel(), {}, {0.5f, 0.5f}, 16, {3, 3, 3, 3}), {});
    panel.drawMode = SpriteDrawMode::Sliced;
    panel.size = {5, 3};
    auto white = Sprite::Create(Texture::White(), {}, {0.5f, 0.5f}, 1);
    auto rect = std::make_shared<Material>("RectHole");
    rect->SetVector("_Center", {30, 40, 0, 0});  // screen pixels
    rect->SetFloat("_SliderX", 14);
    rect->SetFloat("_SliderY", 9);
    rect->SetFloat("_Softness", 3);
    auto& dim = Add("RectMask", white, {0, 0, 0});
    dim.transform().localScale = {6, 4, 1};
    dim.color = {0, 0, 0.1f, 0.6f};
    dim.sharedMaterial = rect;
    dim.sortingLayerName = "UI";
    auto circle = std::make_shared<Material>("CircleHole");
    circle->SetVector("_Center", {72, 22, 0, 0});
    circle->SetFloat("_Slider", 12);
    circle->SetFloat("_Softness", 3);
    auto& ring = Add("CircleMask", white, {0, 0, 0});
    ring.transform().localScale = {6, 4, 1};
    ring.color = {0.1f, 0, 0, 0.5f};
    ring.sharedMaterial = circle;
    ring.sortingLayerName = "UI";
    ring.sortingOrder = 1;
    ExpectMatches(*Renderer::Get().RenderToTexture(96, 64), "hole_masks");
}

TEST_F(GoldenImageTest, ClothSwayAtRestAndBothWays) {
    // Wind -3, 0 and 3 from left to right; the top edge hangs on one line at y = 1.4.
    auto cloth = Sprite::Create(ClothPicture(), {}, {0.5f, 1}, 20);
    const float wind[3] = {-3, 0, 3};
    const float xs[3] = {-1.7f, 0, 1.7f};
    for (int i = 0; i < 3; ++i) {
        auto& r = Add("Cloth" + std::to_string(i), cloth, {xs[i], 1.4f, 0});
        auto sway = std::make_shared<Material>("ClothSway");
        sway->SetFloat("_WindDirection", wind[i]);
        r.sharedMaterial = sway;
    }
    auto frame = Renderer::Get().RenderToTexture(96, 64);
    // Clearly visible: the hem's middle moves by about 0.24 of the picture's height (25.6 px)
    // against the cloth at rest, and the top edge stays where it hangs.
    auto middle = [&](int row, int fromX, int toX) {
        float sum = 0, n = 0;
        for (int x = fromX; x < toX; ++x) {
            Color32 c = frame->GetPixel(x, row);
            if (c.r > 120 && c.b < 230) {  // cloth, not the blue background
                sum += static_cast<float>(x);
                n += 1;
            }
        }
        return n > 0 ? sum / n : -1.f;
    };
    const int hem = 64 / 2 + static_cast<int>((1.4f - 1.6f) * 16) + 1;  // just above the hem
    const int top = 64 / 2 + static_cast<int>(1.4f * 16) - 2;
    for (int i = 0; i < 3; ++i) {
        int centre = 48 + static_cast<int>(xs[i] * 16);
        float shift = middle(hem, centre - 16, centre + 16) - (centre - 0.5f);
        if (wind[i] == 0)
            EXPECT_NEAR(shift, 0, 1.f);
        else
            EXPECT_GT(shift * wind[i] / 3, 4.f) << "wind " << wind[i];
        EXPECT_NEAR(middle(top, centre - 16, centre + 16), centre - 0.5f, 1.f);
    }
    ExpectMatches(*frame, "cloth_sway");
}

TEST_F(GoldenImageTest, ScrolledLayersInTheWorldAndTheUi) {
    Screen::SetSize(96, 64);  // the UI lays out for the picture's size
    auto bars = Sprite::Create(BarsPicture(), {}, {0.5f, 0.5f}, 16);
    // Top: a tiled world layer at rest; middle: the same scrolled by a quarter texture width;
    // bottom: a UI image of the picture scrolled by half a width and shown twice across.
    auto& still = Add("Still", bars, {0, 1.3f, 0});
    still.drawMode = SpriteDrawMode::Tiled;
    still.size = {6, 1};
    auto& scrolled = Add("Scrolled", bars, {0, 0.2f, 0});
    scrolled.drawMode = SpriteDrawMode::Tiled;
    scrolled.size = {6, 1};
    scrolled.material()->SetMainTextureOffset({0.25f, 0});
    GameObject& canvas = RectTransform::CreateUIObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& layer = RectTransform::CreateUIObject("Layer", &canvas.transform());
    static_cast<RectTransform&>(layer.transform())
        .SetPlacement({0, 0}, {1, 0}, {0.5f, 0}, {0, 4}, {-8, 16});
    Image& image = layer.AddComponent<Image>();
    image.sprite = bars;
    image.material = std::make_shared<Material>();
    image.material->SetMainTextureScale({88.f / 32.f, 1});
    image.material->SetMainTextureOffset({0.5f, 0});
    Frames();
    ExpectMatches(*Renderer::Get().RenderToTexture(96, 64), "scrolled_layers");
}

}  // namespace
