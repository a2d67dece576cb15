// The in-level HUD: inert until the level begins, paused and inert under the pause menu and
// the result window, one scene change per HUD (restart or skip), desktop keys through the
// pointer path, and the skill button's gauge by elf kind.
#include "Scripts/UI/Level/UILevelMain.h"

#include <gtest/gtest.h>

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/Elves/SunElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/UI/Level/UISkillButton.h"
#include "Scripts/UI/System/UIPauseMenu.h"
#include "Support/LevelSceneSupport.h"

using namespace engine;
using namespace testing_support;
using UI::UILevelMain;
using UI::UISkillButton;

namespace {

std::string ElfJson(const std::string& name, const std::string& type, const std::string& extra,
                    const std::string& children = "") {
    // `extra` is pasted inside the elf component's object, so it must start with a comma.
    // `children` is the inside of an array, and its key is left out when there are none.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 1]},
        {"type": "AudioSource", "playOnAwake": false},
        {"type": ")" +
           type + R"(", "SkillSpritePath": "Sprites/Skills/skill_jump")" + extra + "}]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// One elf for each control type, since the skill button treats them differently. The elfSun path
// must match the nesting, with Sun as a child of Cheng under ELVES.
const std::string kElves =
    R"({"name": "ELVES", "children": [)" + ElfJson("Fei", "ElvesControl", R"(, "elfType": "Fei")") +
    ", " + ElfJson("Feng", "JumpElvesControl", R"(, "elfType": "Feng")") + ", " +
    ElfJson("Cheng", "SunElvesControl", R"(, "elfType": "Cheng", "elfSun": "ELVES/Cheng/Sun")",
            R"({"name": "Sun", "components": [
                                        {"type": "CircleCollider2D", "isTrigger": true},
                                        {"type": "SunBehavior", "startVisible": false}]})") +
    "]}";

class UILevelMainTest : public LevelSceneTest {
protected:
    // GameMainData is a singleton that outlives a test, so the elf chosen in an earlier test is
    // cleared before this one starts.
    void SetUp() override {
        LevelSceneTest::SetUp();
        GameMainData::ResetForTests();
        // The level after this one, for skips.
        WriteAsset("Scenes/Level_0_2.json", LevelScene({{BarePiece("Z", 0)}}));
    }
    // The chosen elf is a pointer to an object of the level's scene, so it is dropped here and
    // does not reach the next test.
    void TearDown() override {
        LevelSceneTest::TearDown();
        GameMainData::ResetForTests();
    }
    // The counter is zeroed and the handler added only after the level is running, so entering the
    // level is not counted as a scene change.
    void Level() {
        PlayLevel({{BarePiece("A", 0)}, true, kElves});
        changes = 0;
        Manager::SceneManager::Instance()->OnChangeScene.Add([this] { ++changes; });
    }
    // Looked up on every call, because a reload replaces the HUD and a kept reference would point
    // at the old one.
    UILevelMain& Hud() { return *UILevelMain::Instance(); }
    UISkillButton& Skill() { return *Hud().SkillBtn; }
    void Press(const std::string& button) { Get<Button>("HUD/" + button).Press(); }
    void Choose(const std::string& elf) {
        GameMainData::Instance().SetCurControlElves(&Get<ElvesControl>("ELVES/" + elf));
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // after the failure is recorded.
    void Key(const char* name) {
        std::string error;
        ASSERT_TRUE(runtime->GetService<InputSystem>().InjectKey(name, error)) << error;
    }
    // Paused means both the manager's flag and a stopped clock; one without the other does not
    // count.
    bool Paused() { return Manager::PauseManager::Instance()->isPaused && Time::timeScale() == 0; }
    Material& Gauge() { return *Skill().mat; }
    int changes = 0;
};

}  // namespace

TEST_F(UILevelMainTest, TheHudIsInertUntilTheLevelBegins) {
    Level();
    EXPECT_FALSE(Hud().IsInteractable());
    EXPECT_FALSE(Get<Button>("HUD/Pause").IsInteractable());
    Press("Pause");  // a gated button does not react
    EXPECT_FALSE(Paused());
    // Called directly, in place of a start window, to let the HUD react.
    Manager::LevelManager::Instance().BeginLevel();
    EXPECT_TRUE(Hud().IsInteractable());
    EXPECT_TRUE(Get<Button>("HUD/Pause").IsInteractable());
}

TEST_F(UILevelMainTest, PauseFreezesTheGameUntilTheMenuReturnsToIt) {
    Level();
    Manager::LevelManager::Instance().BeginLevel();
    Press("Pause");
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(Hud().IsInteractable());
    UI::UIPauseMenu* menu = Window<UI::UIPauseMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->transform().parent(), UI::UIManager::Instance()->Layer(3));
    Frames(1);
    // Other sounds may be playing already, so clicks are counted as a difference from this number.
    int voices = PlayingVoices();
    menu->BackToGame();
    EXPECT_EQ(PlayingVoices(), voices + 2);  // two clicks
    // BackToGame() has resumed the game by the time it returns: no frame runs between the call and
    // these checks.
    EXPECT_FALSE(Manager::PauseManager::Instance()->isPaused);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Hud().IsInteractable());
    menu->BackToGame();  // a second tap before the window goes does nothing
    EXPECT_EQ(PlayingVoices(), voices + 2);
}

TEST_F(UILevelMainTest, RestartTwiceReloadsOnceWithTwoClicks) {
    Level();
    Manager::LevelManager::Instance().BeginLevel();
    int voices = PlayingVoices();
    Press("Restart");
    // The second press comes while the first one's load is under way. It still makes its click but
    // starts no second change.
    Press("Restart");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PlayingVoices(), voices + 2 + 1);  // two clicks and the loading screen's sound
    FinishLoads();
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_0_1");
    // Hud() now returns the new level's HUD, which waits for a BeginLevel() of its own.
    EXPECT_FALSE(Hud().IsInteractable()) << "the reloaded level has a new, inert HUD";
}

TEST_F(UILevelMainTest, SkipTwiceAdvancesOneLevel) {
    Level();
    Manager::LevelManager::Instance().BeginLevel();
    Press("Skip");
    Press("Skip");
    Press("Restart");  // nor does a restart after the skip change the scene again
    EXPECT_EQ(changes, 1);
    // The level goes from 1 to 2 and not to 3, so the second skip moved neither the current level
    // nor the unlocked one.
    EXPECT_EQ(Manager::LevelManager::Instance().CurLevel(), 2);
    EXPECT_EQ(Manager::LevelManager::Instance().unlockedLevel, 2);
    FinishLoads();
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_0_2");
}

TEST_F(UILevelMainTest, DesktopKeysTapTheButtonsOnlyWhenAFingerCould) {
    Level();
    Key("Escape");
    // The same wait as in the case that does pause below. A shorter one could pass merely because
    // the key had not been handled yet.
    Frames(4);
    EXPECT_FALSE(Paused()) << "the HUD is inert before the level begins";
    Manager::LevelManager::Instance().BeginLevel();
    Key("Escape");
    Frames(4);
    EXPECT_TRUE(Paused());
    ASSERT_NE(Window<UI::UIPauseMenu>(), nullptr);
}

TEST_F(UILevelMainTest, SkillNeedsAControlledElfWithUsesLeft) {
    Level();
    Manager::LevelManager::Instance().BeginLevel();
    int used = 0;
    Get<ElvesControl>("ELVES/Fei").OnUseSkill.Add([&] { ++used; });
    Hud().DoSkill();  // nobody controlled: only the click
    EXPECT_EQ(used, 0);
    Choose("Fei");
    Hud().DoSkill();
    EXPECT_EQ(used, 1);
    // With no uses left the elf's event is not raised, so the count stays at 1.
    Get<ElvesControl>("ELVES/Fei").CurSkillNum = 0;
    Hud().DoSkill();
    EXPECT_EQ(used, 1);
}

TEST_F(UILevelMainTest, TheSkillButtonFollowsTheElfKind) {
    Level();
    Frames(1);
    EXPECT_FALSE(Skill().gameObject().activeSelf()) << "hidden until an elf is chosen";
    EXPECT_FALSE(Hud().PossessBtn->gameObject().activeSelf());

    Choose("Feng");
    EXPECT_TRUE(Skill().gameObject().activeSelf());
    EXPECT_TRUE(Hud().PossessBtn->gameObject().activeSelf());
    // The picture comes from the SkillSpritePath that ElfJson() gives the elf.
    EXPECT_EQ(Skill().SkillBtnImage->sprite, Resources::Load<Sprite>("Sprites/Skills/skill_jump"));
    EXPECT_FLOAT_EQ(Gauge().GetFloat("_FillAmount"), 0.5f);
    Color feng = Gauge().GetColor("_FillColor");
    // Colour channels run from 0 to 1, so 182 of 255 is about 0.714.
    EXPECT_NEAR(feng.r, 182 / 255.f, 1e-4);
    EXPECT_NEAR(feng.g, 127 / 255.f, 1e-4);
    Get<ElvesControl>("ELVES/Feng").CurSkillNum = 1;
    Frames(2);
    EXPECT_FLOAT_EQ(Gauge().GetFloat("_FillAmount"), 0.5f) << "half full whatever the jumps left";

    Choose("Cheng");
    auto& cheng = Get<SunElvesControl>("ELVES/Cheng");
    // The sun elf's gauge shows its charge out of 100, so 40 fills 0.4. The wave stands still when
    // the gauge is empty or full and moves in between.
    struct Case {
        float charge, fill;
        bool still;
    } cases[] = {{0, 0, true}, {40, 0.4f, false}, {100, 1, true}};
    for (const Case& c : cases) {
        cheng.curSunSave = c.charge;
        // Called by hand instead of running a frame, so nothing else in the scene runs between
        // setting the charge and reading the gauge.
        Skill().Update();
        EXPECT_FLOAT_EQ(Gauge().GetFloat("_FillAmount"), c.fill) << c.charge;
        // Compares two truth values, so it fails both when a wave moves that should be still and
        // when it is still but should move.
        EXPECT_EQ(Gauge().GetFloat("_WaveAmplitude") == 0, c.still) << c.charge;
        EXPECT_EQ(Gauge().GetFloat("_WaveSpeed") == 0, c.still) << c.charge;
    }
    Color chengFill = Gauge().GetColor("_FillColor");
    EXPECT_NEAR(chengFill.r, 157 / 255.f, 1e-4);

    Choose("Fei");
    // The base elf kind hides the button, and the gauge behind it is not repainted.
    EXPECT_FALSE(Skill().gameObject().activeSelf());
    EXPECT_NEAR(Gauge().GetColor("_FillColor").r, 157 / 255.f, 1e-4) << "keeps Cheng's colour";
}
