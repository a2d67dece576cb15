// Off-screen frames compared with reference pictures in tests/Engine/Render/golden/.
// Run with ELVES_UPDATE_GOLDEN=1 to write the references anew (then look at them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Backend/OffscreenTarget.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteRenderer.h"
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

}  // namespace
