#include "Engine/Anim/Skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Anim/AnimationState.h"
#include "Engine/Anim/AttachmentQuad.h"
#include "tests/Engine/Anim/AnimTestData.h"

namespace engine {
namespace {

constexpr float kEps = 1e-4f;

struct Drawn {
    std::string sprite;
    Affine2D world;
    Color color;
};

std::vector<Drawn> Draw(const Skeleton& s, const Affine2D& root = Affine2D::Identity()) {
    std::vector<Drawn> out;
    s.ForEachAttachment(root, [&](const AttachmentDraw& d) {
        out.push_back({d.sprite, d.world, d.color});
    });
    return out;
}

class SkeletonTest : public ::testing::Test {
protected:
    std::shared_ptr<SkeletonData> data = animtest::Read(animtest::kFeiJson, "Skeletons/Fei");
    Skeleton skeleton{data};
    AnimationState state{data};

    /// Plays `name` and poses the skeleton `seconds` into it.
    void PoseAt(const char* name, float seconds, bool loop = false) {
        state.SetAnimation(0, name, loop);
        state.Update(seconds);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
};

TEST_F(SkeletonTest, SetupPoseChainsBonesAndOffsetsAttachments) {
    auto drawn = Draw(skeleton);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].sprite, "Sprites/Test/body");  // draw order: body first
    EXPECT_EQ(drawn[1].sprite, "Sprites/Test/head");
    EXPECT_NEAR(drawn[1].world.tx, 0.5f, kEps);  // attachment x offset
    EXPECT_NEAR(drawn[1].world.ty, 3.f, kEps);   // body 1 + head 2
    EXPECT_NEAR(drawn[1].color.r, 1.f, kEps);    // slot colour
    EXPECT_NEAR(drawn[1].color.g, 0.f, kEps);
}

TEST_F(SkeletonTest, RotatingAParentCarriesItsChildren) {
    PoseAt("Idle", 0.5f);  // body at +90 degrees
    Vector2 head = skeleton.FindBone("head")->world.Translation();
    EXPECT_NEAR(head.x, -2.f, kEps);
    EXPECT_NEAR(head.y, 1.f, kEps);
    // The attachment's x offset turns with the head.
    auto drawn = Draw(skeleton);
    EXPECT_NEAR(drawn[1].world.tx, -2.f, kEps);
    EXPECT_NEAR(drawn[1].world.ty, 1.5f, kEps);
}

TEST_F(SkeletonTest, KeysInterpolateLinearlyOrStepAndHoldAtTheEnds) {
    struct Case {
        const char* animation;
        float time;
        float bodyRotation, rootX, headScaleY;
    };
    const Case cases[] = {
        {"Idle", 0.25f, 45, 0, 1},                            // half way between 0 and 90
        {"Idle", 0.75f, 45, 0, 1},                            // on the way back
        {"Start", 0.125f, 0, 1, 1}, {"Start", 3.f, 0, 4, 1},  // non-looping: holds the last key
        {"Steps", 0.125f, 0, 0, 1},                           // before the first key: setup value
        {"Steps", 0.875f, 0, 0, 1},  // stepped: holds the key until the next one
        {"Steps", 1.f, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        PoseAt(c.animation, c.time);
        EXPECT_NEAR(skeleton.FindBone("body")->rotation, c.bodyRotation, kEps);
        EXPECT_NEAR(skeleton.FindBone("root")->x, c.rootX, kEps);
        EXPECT_NEAR(skeleton.FindBone("head")->scaleY, c.headScaleY, kEps);
    }
}

TEST_F(SkeletonTest, LoopingWrapsTime) {
    PoseAt("Idle", 1.25f, true);
    EXPECT_NEAR(skeleton.FindBone("body")->rotation, 45, kEps);
}

TEST_F(SkeletonTest, AttachmentAndColourKeys) {
    PoseAt("Wink", 0.0625f);
    EXPECT_EQ(Draw(skeleton)[1].sprite, "Sprites/Test/head_blink");
    PoseAt("Wink", 0.25f);
    EXPECT_EQ(Draw(skeleton)[1].sprite, "Sprites/Test/head");
    PoseAt("Steps", 0.5f);
    EXPECT_NEAR(Draw(skeleton)[0].color.r, 0.5f, kEps);
}

TEST_F(SkeletonTest, ChannelsReturnToSetupWhenTheAnimationChanges) {
    PoseAt("Idle", 0.5f);
    PoseAt("Start", 0.25f);  // keys only the root: the body's rotation is not left behind
    EXPECT_NEAR(skeleton.FindBone("body")->rotation, 0, kEps);
}

TEST_F(SkeletonTest, LaterTracksOverrideEarlierOnesChannelByChannel) {
    state.SetAnimation(0, "Idle", true);
    state.SetAnimation(1, "Start", false);
    state.SetAnimation(2, "Wink", false);
    state.Update(0.0625f);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("body")->rotation, 11.25f, kEps);        // track 0
    EXPECT_NEAR(skeleton.FindBone("root")->x, 0.5f, kEps);                 // track 1
    EXPECT_EQ(skeleton.FindSlot("head")->attachment->name, "head_blink");  // track 2
}

TEST_F(SkeletonTest, SkinsReplaceOnlyTheirAttachments) {
    EXPECT_FALSE(skeleton.SetSkin("Nope"));
    EXPECT_EQ(skeleton.skinName(), "default");
    ASSERT_TRUE(skeleton.SetSkin("Human"));
    auto drawn = Draw(skeleton);
    EXPECT_EQ(drawn[0].sprite, "Sprites/Test/body");
    EXPECT_EQ(drawn[1].sprite, "Sprites/Test/head_human");
}

TEST_F(SkeletonTest, RootMatrixAndFlipApplyToEveryAttachment) {
    skeleton.scaleX = -1;  // facing left
    skeleton.UpdateWorldTransform();
    Affine2D root = Affine2D::FromTRS(10, 20, 0, 2, 2);
    auto drawn = Draw(skeleton, root);
    EXPECT_NEAR(drawn[1].world.tx, 10 - 1.f, kEps);  // offset 0.5 flipped, times 2
    EXPECT_NEAR(drawn[1].world.ty, 20 + 6.f, kEps);
    EXPECT_LT(drawn[1].world.Determinant(), 0);  // mirrored
}

TEST_F(SkeletonTest, AttachmentQuadPlacesTheSpriteAroundItsPivot) {
    // The head bone at (0, 3) turned a quarter, so its attachment (offset 0.5 along the bone)
    // sits at (0, 3.5); a 2 x 1 picture pivoted at its bottom centre, its x along world y.
    skeleton.FindBone("head")->rotation = 90;
    skeleton.UpdateWorldTransform();
    auto drawn = Draw(skeleton);
    auto q = AttachmentQuad(drawn[1].world, {2, 1}, {0.5f, 0});
    const Vector2 expected[4] = {{0, 2.5f}, {-1, 2.5f}, {-1, 4.5f}, {0, 4.5f}};  // BL, TL, TR, BR
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q[i].x, expected[i].x, kEps) << i;
        EXPECT_NEAR(q[i].y, expected[i].y, kEps) << i;
    }
}

TEST_F(SkeletonTest, HiddenSlotIsSkipped) {
    ASSERT_TRUE(skeleton.SetAttachment(1, ""));
    EXPECT_FALSE(skeleton.SetAttachment(1, "nope"));
    auto drawn = Draw(skeleton);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].sprite, "Sprites/Test/body");
}

}  // namespace
}  // namespace engine
