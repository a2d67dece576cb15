// Frame-by-frame effects spawned through FXManager: frame timing, looping and removal,
// owners, missing templates, UI effects and the looping scene animation.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/FindObjects.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/FX/EffectControl.h"
#include "Scripts/FX/FXManager.h"
#include "Scripts/FX/ImageEffectControl.h"
#include "Scripts/FX/SpriteEffectAnimation.h"
#include "Scripts/Manager/PauseManager.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// FrameOf compares the pointers returned here, so it works only while loading the same path twice
// yields the same Sprite object.
std::shared_ptr<Sprite> Picture(const std::string& path) {
    return Resources::Load<Sprite>(path);
}

/// Which test frame a sprite is: 0..2, -1 for the template's own picture.
int FrameOf(const std::shared_ptr<Sprite>& s) {
    // The comparison is by object identity, not by picture content. Any sprite that is none of the
    // three frames falls through to -1, so -1 stands for "not yet stepped" in the tables below.
    for (int i = 0; i < 3; ++i)
        if (s == Picture("Sprites/Test/Frame" + std::to_string(i))) return i;
    return -1;
}

// Every test here starts from a fresh scene with the effect manager, the pause manager and an
// Owner at (2, 3, 0). Tests that need a canvas or a scene animation replace that scene with their
// own text.
class FrameEffectTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        Load({R"({"name": "FX", "components": [{"type": "FXManager", "global": false},
                                              {"type": "PauseManager", "global": false}]})",
              R"({"name": "Owner", "transform": {"localPosition": [2, 3, 0]}})"});
    }
    // Looks the manager up at each call instead of keeping it, so it also works after a test has
    // loaded another scene. A scene with an FXManager must be loaded, because the result is
    // dereferenced unchecked.
    FXManager& Fx() { return *FXManager::Instance(); }
};

// One row of the timing table. The test runs as many frames as `shown` has entries, each lasting
// `frameTime` seconds.
struct Timing {
    const char* name;
    bool isLoop;
    float frameTime;
    /// What shows after each frame (-1: the template's picture; -2: the effect is gone: the
    /// frame that shows the last picture removes it at its end, after drawing).
    std::vector<int> shown;
};

// Joins the scene fixture with the table, so each row runs as its own test with its own scene.
class FrameTimingTest : public FrameEffectTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(FrameTimingTest, ShowsFramesInTurn) {
    const Timing& t = GetParam();
    EffectControl* fx = Fx().PlayEffect("Test/Blink", {1, 2}, t.isLoop, nullptr);
    ASSERT_TRUE(fx);
    // The effect may be destroyed during the loop, so the test holds it through a Ref, which reads
    // false once the object is gone. The raw `fx` must not be used after that point.
    Ref<GameObject> effect(&fx->gameObject());
    // The effect is placed by a 2D position, and z comes out as 0.
    EXPECT_EQ(effect->transform().position(), (Vector3{1, 2, 0}));
    Ref<SpriteRenderer> picture(effect->GetComponentInChildren<SpriteRenderer>());
    std::vector<int> shown;
    for (size_t i = 0; i < t.shown.size(); ++i) {
        runtime->Frame(t.frameTime);
        // The effect is checked before the picture is touched, since the renderer goes away with
        // it. With 0.04 s frames the one-shot steps at frames 3, 6 and 9: to picture 0, to picture
        // 1, and then it is already gone.
        shown.push_back(effect ? FrameOf(picture->sprite) : -2);
    }
    EXPECT_EQ(shown, t.shown);
}

// At 1/60 s a frame, 0.1 s is reached at the 6th or 7th frame (rounding), so the table
// uses frame times that make the counts exact: 0.04 s reaches 0.1 at the 3rd frame (0.12),
// and the timer restarts at 0, dropping the surplus of 0.02.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameTimingTest,
    ::testing::Values(
        Timing{"OnceThroughThenGone", false, 0.04f, {-1, -1, 0, 0, 0, 1, 1, 1, -2, -2}},
        Timing{"LoopsForever", true, 0.04f, {-1, -1, 0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1}},
        // Frames longer than frameRate: one step per frame, never two.
        Timing{"SurplusDropped", false, 0.25f, {0, 1, -2, -2}},
        Timing{"LongLoop", true, 0.25f, {0, 1, 2, 0, 1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the gaps between steps rather than exact frame counts, because at 1/60 s rounding decides
// whether a step falls on the 6th or the 7th frame.
TEST_F(FrameEffectTest, AtSixtyFramesASecondEachStepComesAtLeastATenthOfASecondLater) {
    EffectControl* fx = Fx().PlayEffect("Test/Blink", {0, 0}, false, nullptr);
    Ref<GameObject> effect(&fx->gameObject());
    Ref<SpriteRenderer> picture(effect->GetComponentInChildren<SpriteRenderer>());
    std::vector<double> changes;  // to frame 0, to frame 1, and the frame 2 that removes it
    int last = -1;
    double start = Time::time();
    // Three steps of at most 7 frames need 21 frames, so 40 leave room to spare and still end the
    // loop if the effect is never removed.
    for (int i = 0; i < 40 && effect; ++i) {
        Frames();
        // Removal reads as -2, which differs from the last picture and is therefore recorded as
        // the third change.
        int now = effect ? FrameOf(picture->sprite) : -2;
        if (now != last) changes.push_back(Time::time() - start);
        last = now;
    }
    ASSERT_EQ(changes.size(), 3u);
    // The recorded times count from the moment the effect was played, so starting at 0 checks the
    // wait before the first picture as well.
    double previous = 0;
    for (double at : changes) {
        EXPECT_GE(at - previous, 0.1 - 1e-4);
        // A step can come up to one frame late: 7 frames are about 0.117 s, which is 0.1 plus
        // 1/60. The 1e-4 absorbs rounding in the summed time.
        EXPECT_LT(at - previous, 0.1 + 1.0 / 60 + 1e-4);
        previous = at;
    }
}

TEST_F(FrameEffectTest, StandsStillWhileThePauseHoldsGameTime) {
    EffectControl* fx = Fx().PlayEffect("Test/Blink", {0, 0}, false, nullptr);
    Ref<GameObject> effect(&fx->gameObject());
    Manager::PauseManager::Instance()->PauseGame();
    // Two seconds is far longer than the roughly 0.3 s a one-shot needs, so an effect that ignored
    // the pause would be gone by now.
    Seconds(2);
    ASSERT_TRUE(effect);
    EXPECT_EQ(FrameOf(effect->GetComponentInChildren<SpriteRenderer>()->sprite), -1);
    Manager::PauseManager::Instance()->UnPauseGame();
    // Enough for all three steps even at 7 frames each, 21 frames or 0.35 s, so the effect must
    // have run out after the pause ends.
    Seconds(0.5f);
    EXPECT_FALSE(effect);
}

TEST_F(FrameEffectTest, AnOwnerBecomesTheParentAndTheWorldPositionStays) {
    Transform& owner = Obj("Owner").transform();
    EffectControl* fx = Fx().PlayEffect("Test/Blink", {5, 1}, true, &owner);
    ASSERT_TRUE(fx);
    EXPECT_TRUE(fx->isLoop);
    EXPECT_EQ(fx->owner.Get(), &owner);
    EXPECT_EQ(fx->transform().parent(), &owner);
    // Under the owner at (2, 3, 0) the world position (5, 1, 0) is kept as an offset of (3, -2,
    // 0). Moving the owner to x = 3 therefore carries the effect to x = 6.
    EXPECT_EQ(fx->transform().position(), (Vector3{5, 1, 0}));
    owner.SetPosition({3, 3, 0});
    EXPECT_EQ(fx->transform().position(), (Vector3{6, 1, 0}));
}

TEST_F(FrameEffectTest, MissingTemplatesShowNothing) {
    EXPECT_EQ(Fx().PlayEffect("Test/Nope", {0, 0}, false, nullptr), nullptr);
    EXPECT_EQ(Fx().PlayEffect("Test/NoControl", {0, 0}, false, nullptr), nullptr);
    // Cleared first, so the message found below can only come from the image effect call.
    Log::Clear();
    EXPECT_EQ(Fx().PlayImageEffect("Test/Nope", {0, 0}, false, nullptr), nullptr);
    EXPECT_TRUE(Log::Contains("Prefab not found for: Test/Nope"));
    // The failed PlayEffect calls must also leave no half-made effect in the scene.
    EXPECT_TRUE(FindObjectsOfType<EffectControl>().empty());
}

TEST_F(FrameEffectTest, ImageEffectsGoUnderTheirOwnerAtTheAnchoredPosition) {
    // The image effect needs a RectTransform parent, which the scene from SetUp does not have.
    // This load replaces that scene, so the new one brings its own FXManager.
    LoadSceneText(R"({"format": 1, "objects": [
        {"name": "FX", "components": [{"type": "FXManager", "global": false}]},
        {"name": "Canvas", "transform": {"type": "RectTransform"},
         "components": [{"type": "Canvas"}], "children": [
           {"name": "Panel", "transform": {"type": "RectTransform", "sizeDelta": [300, 200]}}]}]})");
    Transform& panel = Obj("Canvas/Panel").transform();
    ImageEffectControl* fx = Fx().PlayImageEffect("Test/ImageBlink", {30, -20}, false, &panel);
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->transform().parent(), &panel);
    // Here the given position is the anchored position relative to the panel, unlike PlayEffect,
    // where it is a world position.
    EXPECT_EQ(RectTransform::Of(&fx->transform())->anchoredPosition(), (Vector2{30, -20}));
    Ref<GameObject> effect(&fx->gameObject());
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        // Each 0.25 s frame exceeds the time per picture and makes exactly one step. The third
        // step removes the effect, and the remaining entries stay at -2.
        runtime->Frame(0.25f);
        shown.push_back(effect ? FrameOf(effect->GetComponent<Image>()->sprite) : -2);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, -2, -2, -2}));
}

// The animation moves its index on before it assigns the picture, so the first step shows picture
// 1. Picture 0 first appears when the index wraps at the third step, and the loop never removes
// the object.
TEST_F(FrameEffectTest, SceneAnimationAdvancesBeforeItShowsAndLoops) {
    LoadSceneText(R"({"format": 1, "objects": [{"name": "Flag", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/Test/Square"},
        {"type": "SpriteEffectAnimation", "frameRate": 0.1,
         "frames": ["Sprites/Test/Frame0", "Sprites/Test/Frame1", "Sprites/Test/Frame2"]}]}]})");
    auto& picture = Get<SpriteRenderer>("Flag");
    std::vector<int> shown;
    for (int i = 0; i < 6; ++i) {
        runtime->Frame(0.25f);
        shown.push_back(FrameOf(picture.sprite));
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0}));
}

}  // namespace
