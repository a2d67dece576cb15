// The shared game state: the controlled elf and its announcement.
#include "Scripts/GameMainData.h"

#include <gtest/gtest.h>

#include "Scripts/Elves/ElvesControl.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {
class GameMainDataTest : public GameplayTest {
protected:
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
    shared.OnChangeElvesControl.Add([&] { ++announced; });
    auto& fei = Get<ElvesControl>("ELVES/Fei");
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
    struct Case {
        ElvesState before, after;
    };
    for (Case c :
         {Case{ElvesState::Run, ElvesState::Idle}, Case{ElvesState::Sleep, ElvesState::Idle},
          Case{ElvesState::Possess, ElvesState::Possess},
          Case{ElvesState::UnPossess, ElvesState::UnPossess}}) {
        Level();
        auto& fei = Get<ElvesControl>("ELVES/Fei");
        auto& feng = Get<ElvesControl>("ELVES/Feng");
        GameMainData::Instance().SetCurControlElves(&fei);
        fei.SetState(c.before);
        GameMainData::Instance().SetCurControlElves(&feng);
        EXPECT_EQ(fei.State(), c.after);
    }
}

TEST_F(GameMainDataTest, AnElfOfAnUnloadedLevelReadsNone) {
    Level();
    GameMainData::Instance().SetCurControlElves(&Get<ElvesControl>("ELVES/Fei"));
    Load({InputSource()});
    Frames(1);
    EXPECT_EQ(GameMainData::Instance().curControlElves(), nullptr);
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
