// The boot scene: managers set up in order, the splash timeline, the main menu with its
// music, the menu buttons, a broken level table, and the replay on return from a level.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/UI/System/UIBootError.h"
#include "Scripts/UI/System/UISystemConfig.h"
#include "Scripts/UI/UIManager.h"
#include "Support/GameFixture.h"

using namespace engine;
using Manager::SoundManager;

namespace {

// Each test boots the game, lets game time pass, then reads the result through two probes: which
// canvas paths are shown and which music clip is playing. BootGame has to come first, because the
// probes read the running scene and its SoundManager. Anything a test changes on disk must be
// written before that call. Most waits end just before or just after a moment of the 7.3 second
// splash timeline, so changing that timeline means changing these numbers too.
class GameStartTest : public testing_support::GameTest {
protected:
    // A path that finds nothing counts as not shown, so a misspelt path would quietly satisfy an
    // EXPECT_FALSE.
    bool Shown(const char* path) {
        GameObject* g = GameObject::Find(path);
        return g && g->activeInHierarchy();
    }
    // The empty string stands for silence of every kind: no source, a stopped source or a source
    // without a clip.
    std::string Music() {
        AudioSource* music = SoundManager::Instance()->musicAudioSource.Get();
        return music && music->isPlaying() && music->clip ? music->clip->resourcePath : "";
    }
};

}  // namespace

TEST_F(GameStartTest, SplashPanelsThenTheMainMenuWithItsMusicAtSevenPointThreeSeconds) {
    BootGame();
    // (game seconds since the boot began, panel expected on top)
    struct Step {
        // The times sit 0.05 s either side of each change: 2.25 and 2.35 bracket 2.3, and the
        // later pairs bracket 4.8 and 7.3.
        double at;
        const char* panel;
    } steps[] = {{0.1, "Canvas/Logo"},         {2.25, "Canvas/Logo"},
                 {2.35, "Canvas/Teen"},        {4.75, "Canvas/Teen"},
                 {4.85, "Canvas/ThirdSplash"}, {7.25, "Canvas/ThirdSplash"},
                 {7.35, "Canvas/UIGameStart"}};
    const char* panels[] = {"Canvas/Logo", "Canvas/Teen", "Canvas/ThirdSplash",
                            "Canvas/UIGameStart", "Canvas/UILevelSelect"};
    // Counting starts one sixtieth of a second in, so the first wait is about 0.083 s and ends at
    // 0.1.
    double now = 1.0 / 60;
    for (const Step& s : steps) {
        // The table holds absolute times but GameSeconds takes a duration, so the steps must stay
        // in ascending order.
        GameSeconds(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        // Every panel is checked at every step, so one left on beneath its successor fails as
        // well.
        for (const char* p : panels) EXPECT_EQ(Shown(p), std::string(p) == s.panel) << p;
        EXPECT_EQ(Shown("Canvas/UILoading"), s.at < 7.3);
        EXPECT_EQ(Music(), s.at < 7.3 ? "" : "Music/MainMenu");
    }
}

TEST_F(GameStartTest, LogoSoundStartsHalfASecondIn) {
    BootGame();
    GameSeconds(0.4);
    EXPECT_EQ(PlayingVoices(), 0);
    GameSeconds(0.15);
    EXPECT_EQ(PlayingVoices(), 1);  // Sound/Logo
}

TEST_F(GameStartTest, StartPlaysOneClickSwitchesMusicAndPanels) {
    BootGame();
    GameSeconds(7.4);
    int before = PlayingVoices();
    GameObject::Find("Canvas/UIGameStart/StartButton")->GetComponent<Button>()->Press();
    EXPECT_EQ(PlayingVoices(), before + 1);  // the click; the music was replaced
    EXPECT_EQ(Music(), "Music/LevelSelect");
    EXPECT_TRUE(Shown("Canvas/UILevelSelect"));
    EXPECT_FALSE(Shown("Canvas/UIGameStart"));

    GameSeconds(0.8);  // the click has rung out
    before = PlayingVoices();
    GameObject::Find("Canvas/UILevelSelect/BackButton")->GetComponent<Button>()->Press();
    // The music swap ends one voice and starts another, so an equal count means no click was
    // added.
    EXPECT_EQ(PlayingVoices(), before) << "the click list names no click for going back";
    EXPECT_EQ(Music(), "Music/MainMenu");
    EXPECT_TRUE(Shown("Canvas/UIGameStart"));
    EXPECT_FALSE(Shown("Canvas/UILevelSelect"));
}

TEST_F(GameStartTest, SettingsOpensOnLayerTwoAndQuitEndsTheRun) {
    BootGame();
    GameSeconds(7.4);
    GameObject::Find("Canvas/UIGameStart/SettingsButton")->GetComponent<Button>()->Press();
    GameObject* window = UI::UIManager::Instance()->OpenWindow(typeid(UI::UISystemConfig));
    // This is an ASSERT because the next line dereferences the window.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->transform().parent()->gameObject().name, "layer2");
    // Checked before the press, so that the request can only come from the quit button.
    EXPECT_FALSE(runtime->QuitRequested());
    GameObject::Find("Canvas/UIGameStart/QuitButton")->GetComponent<Button>()->Press();
    EXPECT_TRUE(runtime->QuitRequested());
    EXPECT_EQ(runtime->ExitCode(), 0);
}

TEST_F(GameStartTest, ABrokenLevelTableStopsTheBootWithOneLineAndAWindow) {
    // The text breaks off after the "Name" key, inside two open objects, so parsing itself fails.
    WriteAsset("Resources/Data/Data/LevelDefine.json", R"({"0": {"1": {"Name": )");
    BootGame();
    // Eight seconds is past the menu's usual 7.3, so its absence below means the timeline was
    // stopped, not that it is still running.
    GameSeconds(8);
    EXPECT_EQ(Log::Count("Level table Data/Data/LevelDefine: "), 1);
    EXPECT_TRUE(Log::Contains("Level table Data/Data/LevelDefine: table: not valid JSON"));
    GameObject* window = UI::UIManager::Instance()->OpenWindow(typeid(UI::UIBootError));
    ASSERT_NE(window, nullptr);
    auto* error = window->GetComponent<UI::UIBootError>();
    EXPECT_NE(error->Message->text.find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(Shown("Canvas/UIGameStart"));
    EXPECT_FALSE(Shown("Canvas/Logo"));
    EXPECT_EQ(Music(), "");
}

TEST_F(GameStartTest, AMissingLevelTableIsNamedToo) {
    // This file exists and is valid JSON; it fails the later check on shape, because its top level
    // is an array.
    WriteAsset("Resources/Data/Data/LevelDefine.json", "[]");
    BootGame();
    Frames(2);
    EXPECT_TRUE(Log::Contains(
        "Level table Data/Data/LevelDefine: table: the top level must be an object of chapters"));
    EXPECT_NE(UI::UIManager::Instance()->OpenWindow(typeid(UI::UIBootError)), nullptr);
}

TEST_F(GameStartTest, ReturningFromALevelReplaysTheWholeBoot) {
    BootGame();
    GameSeconds(7.4);
    UI::UIManager* windows = UI::UIManager::Instance();
    Manager::LevelManager::Instance().LoadLevel(0, 1);
    GameSeconds(1.5);
    ASSERT_EQ(SceneLoading::ActiveSceneName(), "Level_0_1");

    Manager::LevelManager::Instance().BackToMainMenu();
    GameSeconds(0.55);  // covered, loaded, activated
    ASSERT_EQ(SceneLoading::ActiveSceneName(), "GameStart");
    EXPECT_EQ(UI::UIManager::Instance(), windows);  // the first window manager stays
    EXPECT_EQ(windows->LayerCount(), 8);            // each boot adds four layers
    EXPECT_TRUE(Shown("Canvas/Logo"));
    // The replayed timeline began somewhere within the 0.55 s above. The menu is still hidden
    // after 7.2 s more and shown 0.2 s later, so the splash is waited out in full again.
    GameSeconds(7.2);
    EXPECT_FALSE(Shown("Canvas/UIGameStart"));
    GameSeconds(0.2);
    EXPECT_TRUE(Shown("Canvas/UIGameStart"));
    EXPECT_EQ(Music(), "Music/MainMenu");
}
