// A SkeletonAnimation drawn by the renderer: one sprite quad per visible attachment, in slot
// order, placed by the pose and the object's transform.
#include "Engine/Anim/SkeletonAnimation.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "Engine/Anim/AttachmentQuad.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Renderer.h"
#include "tests/Engine/Anim/AnimTestData.h"
#include "tests/Engine/Render/RenderTestSupport.h"

namespace engine {
namespace {

/// Writes a w x h PNG of one colour, with 10 pixels per world unit.
void WriteSprite(const animtest::TempAssets& assets, const std::string& path, int w, int h,
                 Color32 c) {
    std::string file = assets.Write("Resources/" + path + ".png", "");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    assets.Write("Resources/" + path + ".meta.json", R"({"pixelsPerUnit": 10})");
}

class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        WriteSprite(assets, "Sprites/Test/body", 20, 20, {255, 0, 0, 255});
        WriteSprite(assets, "Sprites/Test/head", 10, 10, {0, 255, 0, 255});
        GameObject& g = GameObject::Create("Fei");
        anim = &g.AddComponent<SkeletonAnimation>();
        anim->skeletonDataAsset = animtest::Read(animtest::kFeiJson, "Skeletons/Fei");
        anim->Initialize(true);
    }
    std::vector<DrawList::Entry> Collect() {
        DrawList list;
        Renderer::Get().Collect(view, list);
        return {list.Entries().begin(), list.Entries().end()};
    }

    Runtime rt;  // first: a new runtime starts from the default asset roots
    animtest::TempAssets assets;
    SkeletonAnimation* anim = nullptr;
    RenderView view = Renderer::Get().ViewFor(100, 100);  // 10 pixels per unit, 0 at (50, 50)
};

TEST_F(SkeletonAnimationTest, OneQuadPerAttachmentInSlotOrder) {
    anim->transform().localPosition = {1, 0, 2};
    anim->sortingOrder = 4;
    auto items = Collect();
    ASSERT_EQ(items.size(), 2u);
    // Body: a 2 x 2 unit sprite centred on the body bone at (1, 1).
    EXPECT_NEAR(items[0].item.corners[0].x, 50, 1e-3f);  // bottom-left (0, 0) in world
    EXPECT_NEAR(items[0].item.corners[0].y, 50, 1e-3f);
    EXPECT_NEAR(items[0].item.corners[2].x, 70, 1e-3f);  // top-right (2, 2)
    EXPECT_NEAR(items[0].item.corners[2].y, 70, 1e-3f);
    EXPECT_EQ(items[0].key.order, 4);
    EXPECT_FLOAT_EQ(items[0].key.depth, 2);
    // Head: drawn after the body, with the slot's colour.
    EXPECT_NEAR(items[1].item.color.a, 128 / 255.f, 1e-3f);
    ASSERT_NE(items[1].item.texture, nullptr);
    EXPECT_NE(items[1].item.texture, items[0].item.texture);
}

TEST_F(SkeletonAnimationTest, QuadsFollowThePose) {
    anim->AnimationState().SetAnimation(0, "Start", false);  // moves the root to x = 4
    rt.Frame(0.25f);                                         // frames are at most 1/3 s long
    rt.Frame(0.25f);
    auto items = Collect();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NEAR(items[0].item.corners[0].x, 50 + 30, 1e-3f);  // (4 - 1) units
}

TEST_F(SkeletonAnimationTest, DrawsOffscreen) {
    auto frame = Renderer::Get().RenderToTexture(100, 100);
    EXPECT_TRUE(testing_support::Near(frame->GetPixel(50, 60), {255, 0, 0, 255}));  // body
    EXPECT_TRUE(testing_support::Near(frame->GetPixel(20, 20), {0, 0, 0, 255}));    // empty
}

TEST_F(SkeletonAnimationTest, HiddenOrMissingSpritesAreSkipped) {
    anim->gameObject().SetActive(false);
    EXPECT_TRUE(Collect().empty());
    anim->gameObject().SetActive(true);
    anim->AnimationState().SetAnimation(0, "Wink", false);  // head_blink has no picture
    rt.Frame(1.f / 64);
    EXPECT_EQ(Collect().size(), 1u);
    EXPECT_EQ(Collect().size(), 1u);
    EXPECT_EQ(Log::Count("sprite \"Sprites/Test/head_blink\" not found"), 1);  // once
}

}  // namespace
}  // namespace engine
