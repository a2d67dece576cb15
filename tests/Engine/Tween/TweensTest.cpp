// The ready-made Transform tweens and KillAll.

#include "Engine/Tween/Tweens.h"

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenSystem.h"

namespace engine {
namespace {

class TweensTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(0.1f);
    }
    // Members are initialised in declaration order: the runtime must exist before the item is
    // created, and the item before its transform is taken.
    Runtime rt;
    GameObject& item = GameObject::Create("Item");
    Transform& t = item.transform();
};

TEST_F(TweensTest, ScaleWithOutBackOvershootsThenLandsExactly) {
    bool over = false;
    Tweens::Scale(t, Vector3{2, 2, 1}, 0.3f).SetEase(Ease::OutBack);
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        // The overshoot shows only between the ends: at two thirds of the time OutBack is at about
        // 1.089, and by the last frame it is back on the target.
        over = over || t.localScale.x > 2;
    }
    EXPECT_TRUE(over);
    EXPECT_EQ(t.localScale, (Vector3{2, 2, 1}));
}

TEST_F(TweensTest, UniformScaleSetsEveryAxis) {
    Tweens::Scale(t, 0.5f, 0.2f);
    Frames(2);
    EXPECT_EQ(t.localScale, (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(TweensTest, ScaleXLeavesTheOtherAxesFree) {
    t.localScale = {0, 3, 1};
    Tweens::ScaleX(t, 1, 0.6f).SetEase(Ease::Linear);
    Frames(3);
    // Changed halfway through the 0.6 s. A setter that wrote back a whole stored vector would
    // return y to 3.
    t.localScale.y = 5;  // someone else changes y meanwhile
    Frames(3);
    EXPECT_EQ(t.localScale, (Vector3{1, 5, 1}));
}

TEST_F(TweensTest, MoveIsInWorldSpaceAndLocalMoveInTheParents) {
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().localPosition = {10, 0, 0};
    t.SetParent(&parent.transform(), false);
    GameObject& other = GameObject::Create("Other", &parent.transform());

    Tweens::Move(t, {12, 4, 0}, 0.5f);
    Tweens::LocalMove(other.transform(), {1, 1, 0}, 0.5f);
    Frames(5);
    EXPECT_EQ(t.position(), (Vector3{12, 4, 0}));
    // World x 12 under a parent at 10 is local x 2. LocalMove below goes the other way: local 1
    // becomes world 11.
    EXPECT_EQ(t.localPosition, (Vector3{2, 4, 0}));
    EXPECT_EQ(other.transform().localPosition, (Vector3{1, 1, 0}));
    EXPECT_EQ(other.transform().position(), (Vector3{11, 1, 0}));
}

TEST_F(TweensTest, KillAllOfAnObjectStopsTheTweensOfItsTransform) {
    int completions = 0;
    Tweens::Scale(t, 2.f, 1.f).OnComplete([&] { ++completions; });
    Tweens::LocalMove(t, {5, 0, 0}, 1.f).OnComplete([&] { ++completions; });
    GameObject& other = GameObject::Create("Other");
    Tweens::Scale(other.transform(), 2.f, 0.2f);
    Frames(1);
    // The tweens belong to the transform but are found through its object. The tween of the other
    // object is neither counted nor stopped, and it finishes below.
    EXPECT_EQ(Tweens::KillAll(item), 2);
    const Vector3 frozen = t.localScale;
    Frames(5);
    EXPECT_EQ(t.localScale, frozen);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(other.transform().localScale, (Vector3{2, 2, 2}));
}

TEST_F(TweensTest, KillAllWithCompletionLandsEveryTweenOnItsEnd) {
    int completions = 0;
    Tweens::Scale(t, 2.f, 1.f).OnComplete([&] { ++completions; });
    // The 3 s delay keeps this tween from starting before the kill, yet completing it must still
    // write its end and call OnComplete.
    Tweens::LocalMove(t, {5, 0, 0}, 1.f).SetDelay(3).OnComplete([&] { ++completions; });
    Frames(1);
    // Given the transform instead of its object, KillAll finds the same tweens.
    EXPECT_EQ(Tweens::KillAll(t, true), 2);
    EXPECT_EQ(t.localScale, (Vector3{2, 2, 2}));
    EXPECT_EQ(t.localPosition, (Vector3{5, 0, 0}));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(rt.GetService<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweensTest, DestroyingTheObjectEndsItsTransformTweens) {
    bool completed = false;
    Tweens::Move(t, {5, 5, 0}, 0.5f).OnComplete([&] { completed = true; });
    Frames(1);
    Destroy(item);
    // Ten frames are 1 s, twice the duration, so a tween that outlived its object would have
    // completed by now.
    Frames(10);
    EXPECT_FALSE(completed);
    EXPECT_EQ(rt.GetService<TweenSystem>().ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
