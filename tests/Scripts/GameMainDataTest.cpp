// The shared game state: the controlled elf and its announcement.
#include "Scripts/GameMainData.h"

#include <gtest/gtest.h>

#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GuideSystem/GuideManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// The tutorial's guide with three steps that only talk (the shipped sun-gain script).
const char* kGuide =
    R"({"name": "GuideCanvas", "layer": "UI", "transform": {"type": "RectTransform"},
  "components": [{"type": "Canvas", "sortingOrder": 4}],
  "children": [{"name": "Guide", "layer": "UI", "transform": {"type": "RectTransform"},
    "components": [
      {"type": "Image", "raycastTarget": false, "material": "Materials/GuideRect"},
      {"type": "Button", "enabled": false},
      {"type": "GuideController", "rectMat": "Materials/GuideRect",
       "circleMat": "Materials/GuideCircle"},
      {"type": "RectGuide"}, {"type": "CircleGuide"},
      {"type": "GuideManager", "guideTextPrefab": "UI/Guide/GuideDialogue",
       "dialogueDataFiles": ["Guide/Level_0_1_SunGain", "Guide/Level_0_1_SunGain",
                             "Guide/Level_0_1_SunGain"],
       "buttonGuides": [{}, {}, {}]}]}]})";

// Sets only the progress numbers that the tutorial triggers are read against. It loads no scene,
// so tests combine it with a Load of their own when they need objects.
void PlayLevel(int chapter, int level) {
    Manager::LevelManager::Instance().SetCurChapter(chapter);
    Manager::LevelManager::Instance().SetCurLevel(level);
}
class GameMainDataTest : public GameplayTest {
protected:
    // Two elves stand on a shared ground, Fei at x = 0 and Feng at x = 2. Each call loads the
    // level anew, so references to elves from an earlier call must be fetched again.
    void Level() {
        Load({InputSource(), Ground("Ground", -5, 5),
              ElvesRoot({Elf("Fei", 0, 0), Elf("Feng", 2, 0)})});
        Frames(1);
    }
};
}  // namespace

TEST_F(GameMainDataTest, WritingTheSameElfAnnouncesNothing) {
    Level();
    GameMainData& shared = GameMainData::Instance();
    int announced = 0;
    // Counts announcements from here on, so anything announced while the level loaded is not
    // included.
    shared.OnChangeElvesControl.Add([&] { ++announced; });
    auto& fei = Get<ElvesControl>("ELVES/Fei");
    // The first write changes the elf and announces it, the second writes the same one and stays
    // silent. The same holds for the two writes of nullptr below, which gives 1, then 2, and still
    // 2.
    shared.SetCurControlElves(&fei);
    shared.SetCurControlElves(&fei);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(shared.curControlElves(), &fei);
    shared.SetCurControlElves(nullptr);
    EXPECT_EQ(announced, 2);
    shared.SetCurControlElves(nullptr);
    EXPECT_EQ(announced, 2);
}

TEST_F(GameMainDataTest, ThePreviousElfGoesIdleUnlessEnteringOrLeavingClothing) {
    // The state the elf is in when control moves away, and the state it must have right after.
    struct Case {
        ElvesState before, after;
    };
    for (Case c :
         {Case{ElvesState::Run, ElvesState::Idle}, Case{ElvesState::Sleep, ElvesState::Idle},
          Case{ElvesState::Possess, ElvesState::Possess},
          Case{ElvesState::UnPossess, ElvesState::UnPossess}}) {
        // Reloaded for each case, so no state set on the elves in one case reaches the next.
        Level();
        auto& fei = Get<ElvesControl>("ELVES/Fei");
        auto& feng = Get<ElvesControl>("ELVES/Feng");
        GameMainData::Instance().SetCurControlElves(&fei);
        // Set after Fei has taken control and directly before the switch. No frame runs until the
        // check, so the state read there is the result of the switch alone.
        fei.SetState(c.before);
        GameMainData::Instance().SetCurControlElves(&feng);
        EXPECT_EQ(fei.State(), c.after);
    }
}

TEST_F(GameMainDataTest, AnElfOfAnUnloadedLevelReadsNone) {
    Level();
    GameMainData::Instance().SetCurControlElves(&Get<ElvesControl>("ELVES/Fei"));
    // The new level has no elves, so the one that was in control is destroyed while the shared
    // state still refers to it.
    Load({InputSource()});
    Frames(1);
    EXPECT_EQ(GameMainData::Instance().curControlElves(), nullptr);
    // The destroyed elf must count as none not only when read but also when compared. Otherwise
    // writing nullptr would look like a change and be announced.
    int announced = 0;
    GameMainData::Instance().OnChangeElvesControl.Add([&] { ++announced; });
    GameMainData::Instance().SetCurControlElves(nullptr);  // already none: nothing happens
    EXPECT_EQ(announced, 0);
}

TEST_F(GameMainDataTest, TutorialTriggersStartTrueButReadFalseOutsideTheirLevels) {
    // Level progression starts at chapter 0, level 0: no tutorial level.
    GameMainData& shared = GameMainData::Instance();
    EXPECT_FALSE(shared.GuidePossess());
    EXPECT_FALSE(shared.GuideSunGain());
    EXPECT_FALSE(shared.GuideCheng());
}

TEST_F(GameMainDataTest, EachTriggerReadsTrueOnlyInItsLevelUntilClearedOnce) {
    GameMainData& shared = GameMainData::Instance();
    // The expected reading of the three triggers in one level: both possess and sun gain in 0_1,
    // cheng in 2_1, none in the other two.
    struct Case {
        int chapter, level;
        bool possess, sunGain, cheng;
    };
    for (Case c : {Case{0, 1, true, true, false}, Case{0, 2, false, false, false},
                   Case{1, 1, false, false, false}, Case{2, 1, false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.chapter) + "_" + std::to_string(c.level));
        // Only the level numbers change between cases and the triggers are never written. A
        // reading of false therefore comes from the level, and going back to 0_1 further down
        // finds the sun gain trigger still set.
        PlayLevel(c.chapter, c.level);
        EXPECT_EQ(shared.GuidePossess(), c.possess);
        EXPECT_EQ(shared.GuideSunGain(), c.sunGain);
        EXPECT_EQ(shared.GuideCheng(), c.cheng);
    }
    PlayLevel(0, 1);
    // Clears one trigger only. The shared state outlives a scene load, so this one stays false in
    // its own level while the sun gain trigger, never cleared, still reads true.
    shared.SetGuidePossess(false);
    Level();  // the level again: the trigger stays cleared
    EXPECT_FALSE(shared.GuidePossess());
    EXPECT_TRUE(shared.GuideSunGain());
}

TEST_F(GameMainDataTest, TouchingATargetAndGainingSunAdvanceTheGuideOnce) {
    // Chapter 0, level 1 is where both triggers used here read true. The setting stays in force
    // for both loads below.
    PlayLevel(0, 1);
    // No guide in the level: nothing advances and the triggers stay set.
    Load({InputSource(), SunRoot({Sun("Big", 0, 2, {3, 3})}), Clothes("Shirt", 0, 2, ""),
          Ground("Ground", -5, 5), ElvesRoot({Elf("Fei", 0, 0)})});
    Frames(3);
    // The elf, the piece and the sun are placed as in the second load, so the missing guide is the
    // only difference between the two halves.
    EXPECT_TRUE(GameMainData::Instance().GuidePossess());
    EXPECT_TRUE(GameMainData::Instance().GuideSunGain());
    // With the guide: the elf's touch (controlled or not) and the piece reaching the sun each
    // advance it once, and the triggers are cleared.
    Load({InputSource(), kGuide, SunRoot({Sun("Big", 0, 2, {3, 3})}), Clothes("Shirt", 0, 2, ""),
          Ground("Ground", -5, 5), ElvesRoot({Elf("Fei", 0, 0)})});
    Frames(10);
    // One advance for the touch and one for the sun take the index to 2, the last of the guide's
    // three steps. Both conditions go on holding through the 10 frames, so a trigger that was not
    // cleared would advance it further.
    EXPECT_EQ(Get<GuideManager>("GuideCanvas/Guide").guideIndex, 2);
    EXPECT_FALSE(GameMainData::Instance().GuidePossess());
    EXPECT_FALSE(GameMainData::Instance().GuideSunGain());
    // The step's box is up: the piece in the sun waits to dry until it closes.
    EXPECT_EQ(Get<ClothesControl>("Shirt").SunPercent, 0);
}
