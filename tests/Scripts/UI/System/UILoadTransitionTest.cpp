// The loading screen: percentages (halves to even), the dotted prompt, the dissolve of its
// own material copy, and the closing sound played once.
#include <gtest/gtest.h>

#include "Engine/Data/Resources.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/UI/System/UILoadTransition.h"
#include "Scripts/UI/UIManager.h"
#include "Support/GameFixture.h"

using namespace engine;
using UI::UILoadTransition;

namespace {

// Puts the loading window on layer 3 of the managers scene and drives it by frames and game time.
// The tests call its public methods directly and read its fields and widgets, so a value set on
// the window shows only after the frames that follow.
class UILoadTransitionTest : public testing_support::GameTest {
protected:
    UILoadTransition& Open() {
        LoadSceneText(testing_support::kManagersScene, "GameStart");
        Frames(1);
        UI::UIManager::Instance()->Init();
        return *UI::UIManager::Instance()->Show<UILoadTransition>(3);
    }
    static float Dissolve(UILoadTransition& w) {
        return w.bgcolor->material->GetFloat("_Dissolve");
    }
};

}  // namespace

TEST(UILoadTransitionText, PercentRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float progress;
        const char* text;
    } cases[] = {{0.f, "0%"},     {0.125f, "12%"},  {0.375f, "38%"}, {0.5f, "50%"},
                 {0.455f, "46%"}, {0.999f, "100%"}, {1.f, "100%"}};
    for (const Case& c : cases)
        EXPECT_EQ(UILoadTransition::PercentText(c.progress), c.text) << c.progress;
}

TEST_F(UILoadTransitionTest, ShowsProgressOnlyOnceThePromptIsActive) {
    UILoadTransition& w = Open();
    w.ShowBG();
    w.progress = 0.5f;
    Frames(1);  // Start: "0%", the second ShowBG, the music stops
    EXPECT_EQ(w.progressNum->text, "0%");
    // The two waits straddle the moment the prompt becomes active: progress has been 0.5 all
    // along, yet the label keeps 0% until canPrompt is set.
    GameSeconds(0.3);
    EXPECT_FALSE(w.canPrompt);
    EXPECT_EQ(w.progressNum->text, "0%");
    GameSeconds(0.3);  // the first covering tween is done
    EXPECT_TRUE(w.canPrompt);
    EXPECT_EQ(w.progressNum->text, "50%");
    EXPECT_FLOAT_EQ(w.TransitionImage->fillAmount, 0.5f);
}

TEST_F(UILoadTransitionTest, PromptCyclesOneToThreeDotsAboutEveryHalfSecond) {
    UILoadTransition& w = Open();
    Frames(1);
    w.HajimePrompt();
    std::vector<std::string> seen;
    // Only changes of the text are recorded, so eight entries mean at least seven switches within
    // the 240 frames.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        if (seen.empty() || seen.back() != w.propmt->text) seen.push_back(w.propmt->text);
    }
    ASSERT_GE(seen.size(), 8u);
    // The template starts at one dot; then two, three, one, two, ...
    EXPECT_EQ(seen[0], "加载中.");
    EXPECT_EQ(seen[1], "加载中..");
    EXPECT_EQ(seen[2], "加载中...");
    EXPECT_EQ(seen[3], "加载中.");
    EXPECT_EQ(seen[4], "加载中..");
    for (const std::string& s : seen) EXPECT_LE(s.size(), std::string("加载中...").size());
}

TEST_F(UILoadTransitionTest, DissolvesItsOwnCopyAndPlaysLoadEndOnce) {
    auto shared = Resources::Load<Material>("Materials/LoadDissolve");
    ASSERT_NE(shared, nullptr);
    UILoadTransition& w = Open();
    EXPECT_NE(w.bgcolor->material, shared);
    EXPECT_FLOAT_EQ(Dissolve(w), 1.f);  // uncovered
    w.ShowBG();
    GameSeconds(1.2);
    EXPECT_FLOAT_EQ(Dissolve(w), -1.f);  // covered
    // The loaded asset still holds 1 while the window's copy has gone to -1, so the dissolve does
    // not leak into other users of the material.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Dissolve"), 1.f);

    GameSeconds(3);  // LoadIn (2.3 s) has rung out
    int voices = PlayingVoices();
    // The second call comes while the first fade is under way, and the voice count may rise by one
    // only.
    w.FadeBG();
    w.FadeBG();
    EXPECT_EQ(PlayingVoices(), voices + 1);
    EXPECT_TRUE(w.hasPlaySound);
    GameSeconds(0.6);
    EXPECT_FLOAT_EQ(Dissolve(w), 1.f);
    EXPECT_FALSE(w.canPrompt);
}
