// The sun-carrying elf (the game's "Cheng" template) in running scenes: its store filling
// in other suns and draining while its own sun shines, the own sun switched on and off and
// registered with the level's suns, and the charging sound.
#include "Scripts/Elves/SunElvesControl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/SunManager.h"
#include "Scripts/Model/Interact/SunBehavior.h"
#include "Scripts/SoundPath.h"
#include "Support/ElvesSceneSupport.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// The levels reached by the store follow from one rate: a full store of 100 in five seconds is 20
// per second, for a sun that lights the elf as well as for the running skill.
class SunElvesControlTest : public GameplayTest {
protected:
    /// The sun elf standing at x = 0, with the given suns in the level's registry.
    SunElvesControl& Level(const std::vector<std::string>& suns, bool controlled = true) {
        Load({InputSource(), Ground("Ground", -8, 8), SunRoot(suns), R"({"name": "ELVES"})"});
        clips = &MakeClipTable();
        // The cast to a reference throws if the template holds another kind of elf, so a wrong
        // template fails here and not later.
        auto& elf = dynamic_cast<SunElvesControl&>(PlaceElf("Cheng", {0, 0}));
        if (controlled) GameMainData::Instance().SetCurControlElves(&elf);
        return elf;
    }
    /// A 4 x 4 sun around the elf.
    static std::string Around(const std::string& name = "Sun") {
        // Centred on the standing elf, it reaches from -2 to 2 across and from -1.5 to 2.5 in
        // height.
        return Sun(name, 0, 0.5f, {4, 4});
    }
    // Compares addresses, and needs a loaded scene with a SunManager.
    static bool Registered(const SunBehavior* sun) {
        const auto& suns = SunManager::Instance()->Suns;
        return std::find(suns.begin(), suns.end(), sun) != suns.end();
    }
    SoundPath* clips = nullptr;
};

}  // namespace

// At 20 per second the store holds 50 after 2.5 s and 100 after 5 s; the sixth second would make
// 120 if nothing capped it.
TEST_F(SunElvesControlTest, OneSunFillsTheStoreInFiveSecondsAndItStaysFull) {
    SunElvesControl& elf = Level({Around()}, false);  // charging needs no control
    Seconds(2.5f);
    EXPECT_NEAR(elf.curSunSave, 50, 0.01f);
    EXPECT_TRUE(elf.gaining());
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(elf.curSunSave, 100);
    Seconds(1);
    EXPECT_FLOAT_EQ(elf.curSunSave, elf.MaxSunSave);
}

// Two suns give 2 x 20 = 40 in one second.
TEST_F(SunElvesControlTest, EachSunThatLightsTheElfAddsItsShare) {
    SunElvesControl& elf = Level({Around("A"), Around("B")});
    Seconds(1);
    EXPECT_NEAR(elf.curSunSave, 40, 0.01f);
}

TEST_F(SunElvesControlTest, NoSunNoCharge) {
    // This sun covers x = 18 to 22, far from the elf at 0.
    SunElvesControl& elf = Level({Sun("Far", 20, 0.5f, {4, 4})});
    Seconds(1);
    EXPECT_FLOAT_EQ(elf.curSunSave, 0);
    EXPECT_FALSE(elf.gaining());
}

// The full store is set directly, with no other sun in the level, so only the drain changes it.
TEST_F(SunElvesControlTest, TheSkillLightsTheOwnSunUntilTheFullStoreRunsOutInFiveSeconds) {
    SunElvesControl& elf = Level({});
    clips->SunSkill = LevelClip(0.25f, 0.5f);
    elf.curSunSave = 100;
    SunBehavior& own = *elf.elfSun;
    ASSERT_FALSE(own.gameObject().activeSelf());

    elf.DoSkill();
    EXPECT_EQ(elf.State(), ElvesState::Skill);
    EXPECT_TRUE(elf.doingSkill());
    EXPECT_EQ(elf.CurSkillNum, elf.MaxSkillNum) << "the sun skill spends no use";
    EXPECT_TRUE(own.gameObject().activeSelf());
    // Kept so that the end of the test can check that this same light was switched off.
    GameObject* light = elf.CurLight.Get();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->transform().parent(), &elf.transform());
    Frames(1);
    EXPECT_NEAR(MixLevel(), 0.25f, 0.005f);
    EXPECT_TRUE(Registered(&own));

    // With the frame before it about 4.92 s have run, which leaves some 1.7 of the 100; the next
    // 0.2 s pass the five-second mark.
    Seconds(4.9f);
    EXPECT_GT(elf.curSunSave, 0);
    EXPECT_FALSE(elf.gaining()) << "the own sun never charges its elf";
    EXPECT_EQ(elf.State(), ElvesState::Skill);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(elf.curSunSave, 0);
    EXPECT_FALSE(elf.doingSkill());
    EXPECT_EQ(elf.State(), ElvesState::Idle);
    EXPECT_FALSE(own.gameObject().activeSelf());
    EXPECT_FALSE(light->activeSelf());
    EXPECT_FALSE(Registered(&own));
}

// Gain and drain cancel at 20 per second each. Starting at half leaves room to see either one
// missing: two seconds would end at 90 without the drain and at 10 without the gain.
TEST_F(SunElvesControlTest, InsideAnotherSunTheRunningSkillKeepsTheStoreLevel) {
    SunElvesControl& elf = Level({Around()});
    elf.curSunSave = 50;
    elf.RunSkill();
    Seconds(2);
    EXPECT_NEAR(elf.curSunSave, 50, 0.01f);
    EXPECT_TRUE(elf.doingSkill());
}

TEST_F(SunElvesControlTest, ASecondUseWhileOnIsIgnoredAndALaterUseReusesTheLight) {
    SunElvesControl& elf = Level({});
    // Lasts half a second at 20 per second, so the skill has ended by itself after the one-second
    // wait below.
    elf.curSunSave = 10;
    elf.RunSkill();
    GameObject* light = elf.CurLight.Get();
    ASSERT_NE(light, nullptr);
    // Serves as a marker: a second use that took effect would set the state to Skill again.
    elf.SetState(ElvesState::Idle);
    elf.RunSkill();  // ignored: the state stays as it is
    EXPECT_EQ(elf.State(), ElvesState::Idle);
    Seconds(1);
    ASSERT_FALSE(elf.doingSkill());

    elf.RunSkill();  // an empty store: on now, off in the next frame's draining step
    EXPECT_EQ(elf.CurLight.Get(), light);
    EXPECT_TRUE(light->activeSelf());
    // A new light for the later use would make three children.
    EXPECT_EQ(elf.transform().childCount(), 2) << "own sun and one light";
    Frames(1);
    EXPECT_FALSE(elf.doingSkill());
    EXPECT_FALSE(light->activeSelf());
}

TEST_F(SunElvesControlTest, PossessingWhileTheSkillRunsSwitchesTheOwnSunOffFirst) {
    Load({InputSource(), Ground("Ground", -8, 8), SunRoot({}),
          Path("Line", {{-3, 2.75f, 0}, {3, 2.75f, 0}}), Clothes("Shirt", 0.2f, 2, "Line"),
          R"({"name": "ELVES"})"});
    auto& elf = dynamic_cast<SunElvesControl&>(PlaceElf("Cheng", {0, 0}));
    GameMainData::Instance().SetCurControlElves(&elf);
    Frames(5);
    elf.curSunSave = 100;
    elf.RunSkill();
    Frames(1);
    // Recording starts after the skill is on, so the list holds only the changes the request
    // makes: Idle, from ending the skill, has to come before Possess.
    std::vector<ElvesState> states;
    elf.OnChangeState.Add([&] { states.push_back(elf.State()); });

    elf.OnInteractPossess();
    EXPECT_EQ(states, (std::vector<ElvesState>{ElvesState::Idle, ElvesState::Possess}));
    EXPECT_FALSE(elf.doingSkill());
    EXPECT_FALSE(elf.elfSun->gameObject().activeSelf());
    // The registry is looked at after a frame, while the switched-off sun shows at once.
    Frames(1);
    EXPECT_FALSE(Registered(elf.elfSun.Get()));
}

TEST_F(SunElvesControlTest, TheChargingHumStartsOnceAndStopsWhenTheStoreIsFull) {
    SunElvesControl& elf = Level({Around()});
    // The clip outlasts the test, so the silence at the end can only come from the hum being
    // stopped.
    clips->SunPower = LevelClip(0.2f, 10);
    // The missing 20 take one second; the ten frames and 1.1 s below go past that.
    elf.curSunSave = 80;
    Frames(10);
    EXPECT_NEAR(MixLevel(), 0.2f, 0.005f) << "one hum, not one per frame";
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(elf.curSunSave, 100);
    Frames(1);
    EXPECT_NEAR(MixLevel(), 0, 1e-4f);
}
