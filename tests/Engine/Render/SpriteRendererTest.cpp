/*
 * Checks where a sprite renderer puts its sprite, what it draws over and which material it uses.
 * The fixture sets up a black orthographic camera centred on the origin, so in a 40x40 frame world
 * point (x, y) lands on pixel (20 + 10x, 20 + 10y), with y counted upwards. Tests build pieces
 * from generated textures, change the renderer's fields, then render a frame and read pixels back;
 * the bounds and material tests need no frame.
 */
#include "Engine/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Support/EngineFixture.h"
#include "tests/Engine/Render/RenderTestSupport.h"

using namespace engine;
using testing_support::Near;

namespace {

class SpriteRendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& cam = GameObject::Create("Main Camera");
        cam.transform().localPosition = {0, 0, -10};
        Camera& c = cam.AddComponent<Camera>();
        c.orthographicSize = 2;  // a 40x40 frame shows 4x4 world units: 10 px per unit
        c.backgroundColor = {0, 0, 0, 1};
    }
    SpriteRenderer& Make(Vector3 at, std::shared_ptr<Sprite> sprite) {
        GameObject& g = GameObject::Create("Piece");
        g.transform().localPosition = at;
        auto& r = g.AddComponent<SpriteRenderer>();
        r.sprite = std::move(sprite);
        return r;
    }
    // The default 10 pixels per unit matches the camera, so one texel covers one screen pixel, and
    // point filtering keeps edges unblended. The empty rect takes in the whole texture.
    static std::shared_ptr<Sprite> Solid(int w, int h, Color32 c, Vector2 pivot = {0.5f, 0.5f},
                                         float ppu = 10) {
        auto t = std::make_shared<Texture>(w, h, c);
        t->filter = FilterMode::Point;
        return Sprite::Create(t, {}, pivot, ppu);
    }
};

TEST_F(SpriteRendererTest, BoundsFollowPivotScaleRotationAndFlip) {
    // 20x10 px at 10 px per unit: 2 x 1 units, pivot at the bottom-left.
    auto& r = Make({3, 4, 0}, Solid(20, 10, {255, 255, 255, 255}, {0, 0}));
    Bounds b = r.bounds();
    EXPECT_NEAR(b.min().x, 3, 1e-4);
    EXPECT_NEAR(b.min().y, 4, 1e-4);
    EXPECT_NEAR(b.max().x, 5, 1e-4);
    EXPECT_NEAR(b.max().y, 5, 1e-4);
    r.flipX = true;  // mirrored about the pivot
    // The sprite reached 0 to 2 units right of the pivot at x = 3; mirrored it reaches -2 to 0,
    // hence 1 to 3.
    EXPECT_NEAR(r.bounds().min().x, 1, 1e-4);
    EXPECT_NEAR(r.bounds().max().x, 3, 1e-4);
    r.flipX = false;
    r.transform().localScale = {2, 3, 1};
    // Scale applies before rotation: 2x1 becomes 4x3, then a quarter turn counter-clockwise sends
    // (x, y) to (-y, x), giving x from 3 - 3 to 3 and y from 4 to 4 + 4. The other order would
    // give a box 2 wide and 6 tall.
    r.transform().localRotation = 90;
    b = r.bounds();
    EXPECT_NEAR(b.min().x, 0, 1e-4);  // 3 tall after scaling, turned to lie along -x
    EXPECT_NEAR(b.max().x, 3, 1e-4);
    EXPECT_NEAR(b.min().y, 4, 1e-4);
    EXPECT_NEAR(b.max().y, 8, 1e-4);
    r.sprite = nullptr;
    // Without a sprite the bounds shrink to a point at the object's position.
    EXPECT_EQ(r.bounds().size, Vector3{});
    EXPECT_EQ(r.bounds().center, (Vector3{3, 4, 0}));
}

TEST_F(SpriteRendererTest, DrawsAtItsPlaceInLayerOrder) {
    auto& back = Make({0, 0, 0}, Solid(10, 10, {255, 0, 0, 255}));  // 1x1 unit at the centre
    auto& front = Make({0.5f, 0, 0}, Solid(10, 10, {0, 0, 255, 255}));
    // Gives the back piece the higher order, so the front one can win the overlap only if layers
    // are compared before orders.
    back.sortingOrder = 1;
    front.sortingLayerName = "Foreground";
    auto frame = Renderer::Get().RenderToTexture(40, 40);
    // The back piece covers x from 15 to 25 and the front one from 20 to 30, so 17, 22 and 10 hit
    // one, both and neither.
    EXPECT_TRUE(Near(frame->GetPixel(17, 20), {255, 0, 0, 255}));  // back only
    EXPECT_TRUE(Near(frame->GetPixel(22, 20), {0, 0, 255, 255}));  // overlap: front wins
    EXPECT_TRUE(Near(frame->GetPixel(10, 20), {0, 0, 0, 255}));
    front.sortingLayerName = "Background";
    frame = Renderer::Get().RenderToTexture(40, 40);
    EXPECT_TRUE(Near(frame->GetPixel(22, 20), {255, 0, 0, 255}));
}

TEST_F(SpriteRendererTest, UnknownSortingLayerIsLoggedOnceAndDrawnAsDefault) {
    auto& r = Make({0, 0, 0}, Solid(10, 10, {0, 255, 0, 255}));
    r.sortingLayerName = "Clouds";
    Renderer::Get().RenderToTexture(40, 40);
    // The second frame shows that the message is not repeated each time the piece is drawn.
    auto frame = Renderer::Get().RenderToTexture(40, 40);
    EXPECT_EQ(Log::Count("unknown sorting layer \"Clouds\""), 1);
    EXPECT_TRUE(Near(frame->GetPixel(20, 20), {0, 255, 0, 255}));
}

TEST_F(SpriteRendererTest, MaterialGivesOneOwnCopy) {
    auto shared = std::make_shared<Material>("ClothSway");
    shared->SetFloat("_WindDirection", 0.5f);
    auto& a = Make({}, Solid(4, 4, {}));
    auto& b = Make({}, Solid(4, 4, {}));
    a.sharedMaterial = shared;
    b.sharedMaterial = shared;
    // The first call swaps a private copy into this renderer's sharedMaterial, so later writes
    // through it reach neither the shared material nor the other renderer.
    auto own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.material(), own);  // the same copy on later calls
    EXPECT_EQ(a.sharedMaterial, own);
    own->SetFloat("_WindDirection", 3);
    EXPECT_EQ(shared->GetFloat("_WindDirection"), 0.5f);
    EXPECT_EQ(b.sharedMaterial->GetFloat("_WindDirection"), 0.5f);
    a.sharedMaterial = shared;  // assigning again starts over
    // The old copy is still held here, so a new one cannot reuse its address and pass for it.
    EXPECT_NE(a.material(), own);
}

TEST_F(SpriteRendererTest, SlicedKeepsTheBorderWidth) {
    // 10x10 px sprite with a 2 px red border and a green middle, 1 unit per 10 px.
    auto t = std::make_shared<Texture>(10, 10, Color32{0, 255, 0, 255});
    t->filter = FilterMode::Point;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            if (i < 2 || j < 2 || i >= 8 || j >= 8) t->SetPixel(i, j, {255, 0, 0, 255});
    auto& r = Make({}, Sprite::Create(t, {}, {0.5f, 0.5f}, 10, {2, 2, 2, 2}));
    r.drawMode = SpriteDrawMode::Sliced;
    r.size = {3, 2};  // 30 x 20 px on screen, from (5, 10) to (35, 30)
    auto frame = Renderer::Get().RenderToTexture(40, 40);
    // The border spans x from 5 to 7. Plain stretching to three times the width would make it 6 px
    // wide and turn the pixel at x = 8 red.
    EXPECT_TRUE(Near(frame->GetPixel(6, 20), {255, 0, 0, 255}));   // left border: 2 px
    EXPECT_TRUE(Near(frame->GetPixel(8, 20), {0, 255, 0, 255}));   // middle stretches
    EXPECT_TRUE(Near(frame->GetPixel(33, 20), {255, 0, 0, 255}));  // right border
    EXPECT_TRUE(Near(frame->GetPixel(20, 11), {255, 0, 0, 255}));  // bottom border
    // The same check upwards: at twice the height a stretched border would reach from y = 10 to 14
    // and cover this pixel.
    EXPECT_TRUE(Near(frame->GetPixel(20, 13), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(frame->GetPixel(3, 20), {0, 0, 0, 255}));  // outside
}

}  // namespace
