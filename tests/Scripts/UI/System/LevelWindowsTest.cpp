// The level start, result, pause and ending windows: labels from the current row, resuming
// the game before a load, the clicks they play and the ending's timing.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/UI/System/UICheckOut.h"
#include "Scripts/UI/System/UILevelStart.h"
#include "Scripts/UI/System/UILoadTransition.h"
#include "Scripts/UI/System/UIPauseMenu.h"
#include "Scripts/UI/System/UIToBeContinue.h"
#include "Scripts/UI/UIManager.h"
#include "Support/GameFixture.h"

using namespace engine;
using Manager::LevelManager;

namespace {

// Chapter 0 ends at level 2 and chapter 1 at level 4, which sets where the next-level tests cross
// a chapter or reach the ending. Weather is written as a name, as a number or not at all, so that
// all three forms are read.
const char* kTable = R"({
  "0": {"1": {"Name": "a", "ChapterID": 0, "LevelID": 1, "Desc": "first", "Weather": "Rainy"},
        "2": {"Name": "b", "ChapterID": 0, "LevelID": 2}},
  "1": {"1": {"Name": "c", "ChapterID": 1, "LevelID": 1, "Weather": 2},
        "2": {"Name": "d", "ChapterID": 1, "LevelID": 2, "Weather": 3},
        "3": {"Name": "e", "ChapterID": 1, "LevelID": 3},
        "4": {"Name": "f", "ChapterID": 1, "LevelID": 4, "Weather": 2, "Desc": "dusk"}}})";

// A level here holds nothing but the PauseManager that the windows need in order to resume the
// game.
const char* kLevel = R"({"format": 1, "objects": [
  {"name": "PauseManager", "components": [{"type": "PauseManager", "global": false}]}]})";

class LevelWindowsTest : public testing_support::GameTest {
protected:
    // The order matters. The table, the scenes and the saved progress are written before the
    // managers' scene is loaded, and the table is loaded before the window and level managers are
    // initialised.
    void SetUp() override {
        GameTest::SetUp();
        WriteAsset("Resources/Data/Data/LevelDefine.json", kTable);
        // Only the levels that the tests enter get a scene file.
        for (const char* n : {"Level_0_1", "Level_0_2", "Level_1_1", "Level_1_4"})
            WriteAsset(std::string("Scenes/") + n + ".json", kLevel);
        // The boot scene is replaced by one with just the managers. The tests that return to the
        // menu load it again.
        WriteAsset("Scenes/GameStart.json", testing_support::kManagersScene);
        StartWithPrefs(R"({"UnLockedChapter": 1, "UnLockedLevel": 4})");
        ASSERT_TRUE(SceneLoading::LoadScene("GameStart"));
        Frames(1);
        ASSERT_TRUE(Manager::DataManager::Instance().Load());
        UI::UIManager::Instance()->Init();
        LevelManager::Instance().Init();
    }
    void Play(int chapter, int level) {
        LevelManager::Instance().LoadLevel(chapter, level);
        FinishLoads();
        ASSERT_EQ(SceneLoading::ActiveSceneName(), LevelManager::LevelSceneName(chapter, level));
    }
    // Runs until the loading window closes. The limit of 300 frames keeps a stuck transition from
    // hanging the test, so callers check the active scene or the window afterwards.
    void FinishLoads() {
        for (int i = 0; i < 300 && Open<UI::UILoadTransition>(); ++i) Frames(1);
    }
    template <class T>
    T* Open() {
        // Windows are looked up by their type. One that is not open gives null, which the tests
        // use to check that a window has closed.
        GameObject* g = UI::UIManager::Instance()->OpenWindow(typeid(T));
        return g ? g->GetComponent<T>() : nullptr;
    }
    template <class T>
    T& Show() {
        // Opens the window on layer 3, and the frame after it lets Start run, so the labels can be
        // read as soon as this returns.
        T* w = UI::UIManager::Instance()->Show<T>(3);
        Frames(1);  // its Start
        return *w;
    }
    void Pause() { Manager::PauseManager::Instance()->PauseGame(); }
};

}  // namespace

TEST_F(LevelWindowsTest, LevelStartShowsNumberWeatherAndDescription) {
    // Chapter 1, level 4 gives its weather as the number 2 and chapter 0, level 1 as the name
    // "Rainy"; both end up as a label.
    struct Case {
        int chapter, level;
        const char* id;
        const char* weather;
        const char* desc;
    } cases[] = {{1, 4, "1 - 4", "夜", "dusk"}, {0, 1, "0 - 1", "雨", "first"}};
    for (const Case& c : cases) {
        Play(c.chapter, c.level);
        auto& w = Show<UI::UILevelStart>();
        EXPECT_EQ(w.LevelID->text, c.id);
        EXPECT_EQ(w.Weather->text, c.weather);
        EXPECT_EQ(w.Desc->text, c.desc);
        EXPECT_EQ(w.curLevel.Name, LevelManager::Instance().GetCurLevelData().Name);
        // Closed and given a frame to go, so the next case opens its own window and does not read
        // this one's labels.
        w.Close(false, UI::UIBase::WindowResult::NONE);
        Frames(1);
    }
    Play(0, 2);  // no description: the template's text stays
    auto& w = Show<UI::UILevelStart>();
    EXPECT_EQ(w.Desc->text, "");
    // A row without a weather shows the same label as clear weather.
    EXPECT_EQ(w.Weather->text, "晴");
}

TEST_F(LevelWindowsTest, LevelBeginTellsTheHudAndClosesWithoutAClick) {
    Play(0, 1);
    auto& w = Show<UI::UILevelStart>();
    int begun = 0;
    // The handler stays attached for the whole test, so the second window's start button brings
    // the count to 2.
    LevelManager::Instance().OnBeginLevel.Add([&] { ++begun; });
    int voices = PlayingVoices();
    w.LevelBegin();
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(PlayingVoices(), voices);
    EXPECT_EQ(Open<UI::UILevelStart>(), nullptr);

    // The template's start button plays no click either: the click list names none.
    Frames(1);
    Show<UI::UILevelStart>();
    voices = PlayingVoices();
    GameObject::Find("UIRoot/layer3/UILevelStart/Panel/StartButton")
        ->GetComponent<Button>()
        ->Press();
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(PlayingVoices(), voices);
}

TEST_F(LevelWindowsTest, RestartResumesBeforeTheReloadSoTheTransitionRunsInFull) {
    Play(0, 2);
    auto& w = Show<UI::UICheckOut>();
    w.SetResult(false);
    // A lost level shows the defeat panel alone; the two panels are never up together here.
    EXPECT_FALSE(w.winPanel->activeSelf());
    EXPECT_TRUE(w.defeatPanel->activeSelf());
    Pause();
    ASSERT_EQ(Time::timeScale(), 0.f);
    w.Restart();
    // Checked before any frame runs, so the clock is running again from the transition's first
    // frame.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(Open<UI::UICheckOut>(), nullptr);
    EXPECT_NE(Open<UI::UILoadTransition>(), nullptr);
    FinishLoads();
    // FinishLoads() also returns when its frame limit is reached, so this is what shows that the
    // transition really ended.
    EXPECT_EQ(Open<UI::UILoadTransition>(), nullptr);
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_0_2");
}

TEST_F(LevelWindowsTest, NextLevelGoesOnAcrossTheChapter) {
    // Level 2 is the last row of chapter 0 in kTable, so the next one is chapter 1, level 1.
    Play(0, 2);
    auto& w = Show<UI::UICheckOut>();
    w.SetResult(true);
    EXPECT_TRUE(w.winPanel->activeSelf());
    Pause();
    w.NextLevel();
    FinishLoads();
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_1_1");
    EXPECT_FALSE(Manager::PauseManager::Instance()->isPaused);
}

TEST_F(LevelWindowsTest, PauseMenuShowsTheNumberAndGoesBackWithTwoClicks) {
    Play(1, 4);
    // The window is opened by hand in this test, so the pause that the HUD's button would bring is
    // made here.
    Pause();
    auto& w = Show<UI::UIPauseMenu>();
    EXPECT_EQ(w.TextId->text, "1 - 4");
    int voices = PlayingVoices();
    w.BackToGame();
    EXPECT_EQ(PlayingVoices(), voices + 2);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Manager::PauseManager::Instance()->isPaused);
    EXPECT_EQ(Open<UI::UIPauseMenu>(), nullptr);
}

TEST_F(LevelWindowsTest, PauseMenuBackToTheMainMenuLoadsTheBootScene) {
    Play(0, 1);
    Pause();
    auto& w = Show<UI::UIPauseMenu>();
    w.BackToMainMenu();
    FinishLoads();
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "GameStart");
    EXPECT_EQ(LevelManager::Instance().CurLevel(), 1);  // kept after the return
}

TEST_F(LevelWindowsTest, TheEndingShowsPeopleForFiveSecondsThenContinueForTwoThenTheMenu) {
    Play(1, 4);
    // Chapter 1, level 4 is the last row of the last chapter, so there is no level to load and the
    // ending window opens instead.
    LevelManager::Instance().LoadNextLevel();  // after the last level: the ending
    auto* w = Open<UI::UIToBeContinue>();
    ASSERT_NE(w, nullptr);
    Frames(1);
    EXPECT_TRUE(w->People->activeSelf());
    EXPECT_FALSE(w->Continue->activeSelf());
    // The checks sit about a tenth of a second on either side of each switch: 4.9 s and 5.1 s
    // around the change of panels at 5, then 6.9 s and 7.1 s around the return to the menu at 7.
    GameSeconds(4.9);
    EXPECT_TRUE(w->People->activeSelf());
    GameSeconds(0.2);
    EXPECT_FALSE(w->People->activeSelf());
    EXPECT_TRUE(w->Continue->activeSelf());
    GameSeconds(1.8);
    EXPECT_EQ(Open<UI::UILoadTransition>(), nullptr);
    GameSeconds(0.2);
    EXPECT_EQ(Open<UI::UIToBeContinue>(), nullptr);
    EXPECT_NE(Open<UI::UILoadTransition>(), nullptr);
    FinishLoads();
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "GameStart");
}
