/*
 * Draws small scenes into an off-screen texture and checks the colour of single pixels, covering
 * sort order, texture orientation, blending and clipping. Each test makes a camera and a source
 * whose callback fills the draw list, then renders and reads pixels counted from the bottom-left.
 * Near allows a few levels of rounding per channel.
 */
#include "Engine/Render/Renderer.h"

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Support/EngineFixture.h"
#include "tests/Engine/Render/RenderTestSupport.h"

using namespace engine;
using testing_support::ItemSource;
using testing_support::Near;

namespace {

class RendererTest : public testing_support::EngineTest {
protected:
    // The background is opaque black, so an uncovered pixel reads 0, 0, 0, 255 and blends are easy
    // to work out. The rects submitted below, world items included, are in frame pixels, so the
    // camera's size does not scale them.
    Camera& MakeCamera(float size = 5) {
        GameObject& g = GameObject::Create("Main Camera");
        g.transform().localPosition = {0, 0, -10};
        Camera& c = g.AddComponent<Camera>();
        c.orthographicSize = size;
        c.backgroundColor = {0, 0, 0, 1};
        return c;
    }
    // The callback is kept and runs when a frame is collected, after this returns, so whatever it
    // captures must still be alive then.
    ItemSource& Source(std::function<void(DrawList&, const RenderView&)> fn) {
        auto& s = GameObject::Create("Source").AddComponent<ItemSource>();
        s.submit = std::move(fn);
        return s;
    }
};

TEST_F(RendererTest, DrawsQuadsInSortedOrderOffscreen) {
    MakeCamera();
    // Submitted back to front on purpose: the sort must put red (screen) over blue (world,
    // Foreground) over green (world, Default).
    Source([](DrawList& list, const RenderView&) {
        DrawItem& red = list.AddScreen(0);
        red.SetRect({10, 10, 20, 20});
        red.color = {1, 0, 0, 1};
        DrawItem& blue = list.AddWorld(2, 0, 0);
        blue.SetRect({5, 5, 20, 20});
        blue.color = {0, 0, 1, 1};
        // Green's second argument, 5, is higher than blue's 0, yet green stays underneath: the
        // first argument is compared first.
        DrawItem& green = list.AddWorld(1, 5, 0);
        green.SetRect({0, 0, 20, 20});
        green.color = {0, 1, 0, 1};
    });
    Frames(1);
    auto frame = Renderer::Get().RenderToTexture(40, 40);
    // One pixel for each depth of overlap: green alone, blue over green, red over both, and bare
    // background.
    EXPECT_TRUE(Near(frame->GetPixel(2, 2), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(frame->GetPixel(7, 7), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(frame->GetPixel(15, 15), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame->GetPixel(35, 35), {0, 0, 0, 255}));
}

TEST_F(RendererTest, TexturedQuadKeepsOrientationAndAlphaBlends) {
    MakeCamera();
    auto tex = std::make_shared<Texture>(2, 2);
    // Without filtering each texel fills a flat 10 x 10 block of the 20 x 20 frame, so a pixel
    // shows exactly one texel.
    tex->filter = FilterMode::Point;
    tex->SetPixel(0, 0, {255, 0, 0, 255});  // bottom-left red
    tex->SetPixel(1, 1, {0, 0, 255, 128});  // top-right half blue
    tex->SetPixel(1, 0, {0, 255, 0, 255});
    tex->SetPixel(0, 1, {255, 255, 255, 0});  // transparent
    Source([tex](DrawList& list, const RenderView&) {
        DrawItem& item = list.AddWorld(1, 0, 0);
        item.texture = tex;
        item.SetRect({0, 0, 20, 20});
    });
    auto frame = Renderer::Get().RenderToTexture(20, 20);
    EXPECT_TRUE(Near(frame->GetPixel(4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame->GetPixel(15, 4), {0, 255, 0, 255}));
    // White at zero alpha must leave the black background untouched.
    EXPECT_TRUE(Near(frame->GetPixel(4, 15), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(frame->GetPixel(15, 15), {0, 0, 128, 255}, 4));
}

TEST_F(RendererTest, AdditiveAddsAndClipLimits) {
    MakeCamera();
    Source([](DrawList& list, const RenderView&) {
        DrawItem& base = list.AddWorld(1, 0, 0);
        base.SetRect({0, 0, 20, 20});
        base.color = {0.5f, 0, 0, 1};
        // The higher second argument draws the glow after the base, so it adds to the red already
        // there.
        DrawItem& glow = list.AddWorld(1, 1, 0);
        glow.SetRect({0, 0, 20, 20});
        glow.color = {0.25f, 0.5f, 0, 1};
        glow.blend = BlendMode::Additive;
        glow.clip = Rect{0, 0, 10, 20};
    });
    auto frame = Renderer::Get().RenderToTexture(20, 20);
    // Inside the clip red is 0.5 + 0.25 = 0.75, or 191, and green 0.5, or 128. At x = 15, past the
    // clip's right edge at 10, only the base is left.
    EXPECT_TRUE(Near(frame->GetPixel(5, 10), {191, 128, 0, 255}));
    EXPECT_TRUE(Near(frame->GetPixel(15, 10), {128, 0, 0, 255}));
}

}  // namespace
