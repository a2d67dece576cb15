// Level progression over a table of our own (chapters of 5, 3 and 2 levels): unlocking,
// winning at and behind the frontier, rollover into the next chapter, the ending after
// the last level, and stored progress outside the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Data/Preferences.h"
#include "Engine/Data/SceneLoading.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/UI/System/UILoadTransition.h"
#include "Scripts/UI/System/UIToBeContinue.h"
#include "Scripts/UI/UIManager.h"
#include "Support/GameFixture.h"

using namespace engine;
using Manager::LevelManager;

namespace {

// Builds a small level table as JSON and checks level progression against it, from the unlocking
// rules up to real scene loads. The fixture puts the parsed table into DataManager before a test
// body runs; Start then stores the chosen progress and calls Init, which takes the chapter sizes
// from that table. Tests that follow loads call WithManagers first and FinishLoads after a load
// begins. Progress shows in the manager's fields, the PlayerPrefs keys and the file on disk, and
// the tests compare these to tell a moved frontier from a saved one.
std::string Table() {
    const int sizes[] = {5, 3, 2};
    std::ostringstream out;
    out << "{";
    for (int c = 0; c < 3; ++c) {
        out << (c ? ", " : "") << '"' << c << "\": {";
        // Levels count from 1 while chapters count from 0, as the table's parser demands. The name
        // joins both numbers, so level 2 of chapter 0 is "L02", which the load test looks for.
        for (int l = 1; l <= sizes[c]; ++l)
            out << (l > 1 ? ", " : "") << '"' << l << "\": {\"Name\": \"L" << c << l
                << "\", \"ChapterID\": " << c << ", \"LevelID\": " << l << "}";
        out << "}";
    }
    return out.str() + "}";
}

class LevelManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Assigned directly instead of through Load, so the sizes 5, 3 and 2 hold whatever the
        // shipped table contains. It must be in place before Start calls Init.
        Manager::DataManager::Instance().Levels = Manager::DataManager::Parse(Table());
    }
    // The argument is the raw JSON of the preference store; the default is an empty store, which
    // gives the frontier 0-1. Loops over cases call this again to begin from other progress.
    LevelManager& Start(const std::string& prefs = "{}") {
        StartWithPrefs(prefs);
        LevelManager& m = LevelManager::Instance();
        m.Init();
        return m;
    }
    /// A running game (window manager, scene loading) so that loads can be followed.
    void WithManagers() {
        // These are the four levels the tests really load, each reduced to one marker object. A
        // test that loads another level needs its scene added here.
        for (const char* name : {"Level_0_5", "Level_1_1", "Level_2_2", "Level_0_2"})
            WriteAsset(std::string("Scenes/") + name + ".json",
                       R"({"format": 1, "objects": [{"name": "Marker"}]})");
        LoadSceneText(testing_support::kManagersScene, "GameStart");
        Frames(1);
        UI::UIManager::Instance()->Init();
    }
    // The transition window is open while a load runs, so frames are stepped until it is gone. The
    // limit of 240 keeps a stuck load from hanging the test; the scene name checked afterwards
    // tells whether the load arrived.
    void FinishLoads() {
        for (int i = 0;
             i < 240 && UI::UIManager::Instance()->OpenWindow(typeid(UI::UILoadTransition)); ++i)
            Frames(1);
    }
    // Reads the disk, not the keys in memory, so a test can tell a real save from a changed key. A
    // file that cannot be opened gives an empty string.
    std::string SavedFile() {
        std::ifstream in(dir / "data" / "prefs.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // No case stores -100, so a missing key cannot pass for progress. A fallback of 0 or -1 could,
    // as both occur as stored values below.
    static std::pair<int, int> Stored() {
        return {PlayerPrefs::GetInt("UnLockedChapter", -100),
                PlayerPrefs::GetInt("UnLockedLevel", -100)};
    }
};

}  // namespace

TEST_F(LevelManagerTest, InitReadsTheFrontierAndTheChapterSizes) {
    LevelManager& m = Start();
    EXPECT_EQ(m.unlockedChapter, 0);
    EXPECT_EQ(m.unlockedLevel, 1);
    EXPECT_EQ(m.ChapterMaxLevels, (std::vector<int>{5, 3, 2}));
    // This is the index of the last chapter, not the number of chapters: three chapters give 2.
    EXPECT_EQ(m.MaxChapter(), 2);
}

TEST_F(LevelManagerTest, CanLoadLevelFollowsTheFrontier) {
    // The level number matters only inside the frontier's own chapter. With the frontier at 1-2,
    // level 0-5 is open although 5 is greater than 2, while 1-3 and 2-1 are closed.
    struct Case {
        const char* prefs;
        int chapter, level;
        bool can;
    } cases[] = {
        {"{}", 0, 1, true},
        {"{}", 0, 2, false},
        {"{}", 1, 1, false},
        {R"({"UnLockedChapter": 1, "UnLockedLevel": 2})", 0, 5, true},
        {R"({"UnLockedChapter": 1, "UnLockedLevel": 2})", 1, 1, true},
        {R"({"UnLockedChapter": 1, "UnLockedLevel": 2})", 1, 2, true},
        {R"({"UnLockedChapter": 1, "UnLockedLevel": 2})", 1, 3, false},
        {R"({"UnLockedChapter": 1, "UnLockedLevel": 2})", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefs) + " " + std::to_string(c.chapter) + "-" +
                     std::to_string(c.level));
        EXPECT_EQ(Start(c.prefs).CanLoadLevel(c.chapter, c.level), c.can);
    }
}

TEST_F(LevelManagerTest, WinningMovesTheFrontierOnlyFromTheFrontierAndSavesAtOnce) {
    // Chapter and level must both match the frontier: 0-3 is behind 1-2 although 3 is greater than
    // 2. The last row is won at the frontier but has no level after it, so neither keys nor file
    // change.
    struct Case {
        const char* prefs;
        int chapter, level;          // the level won
        std::pair<int, int> stored;  // keys afterwards
        bool saved;                  // the store was written to disk
    } cases[] = {
        {R"({"UnLockedChapter": 0, "UnLockedLevel": 4})", 0, 4, {0, 5}, true},   // next level
        {R"({"UnLockedChapter": 0, "UnLockedLevel": 5})", 0, 5, {1, 1}, true},   // rollover
        {R"({"UnLockedChapter": 1, "UnLockedLevel": 2})", 0, 3, {1, 2}, false},  // behind
        {R"({"UnLockedChapter": 1, "UnLockedLevel": 2})", 1, 1, {1, 2}, false},  // behind too
        {R"({"UnLockedChapter": 2, "UnLockedLevel": 2})", 2, 2, {2, 2}, false},  // the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        LevelManager& m = Start(c.prefs);
        // Taken after Start, so that a difference found later comes from the win and not from
        // setting up the store.
        std::string before = SavedFile();
        m.SetCurChapter(c.chapter);
        m.SetCurLevel(c.level);
        m.WinCheck();
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(std::make_pair(m.unlockedChapter, m.unlockedLevel), c.stored);
        EXPECT_EQ(SavedFile() != before, c.saved);
    }
}

TEST_F(LevelManagerTest, TheLastLevelOfTheLastChapterCannotUnlockFurther) {
    LevelManager& m = Start(R"({"UnLockedChapter": 2, "UnLockedLevel": 2})");
    // UnlockLevel takes only a level number and applies it to the current chapter, so the chapter
    // is set first. Chapter 2 has two levels: 3 is refused, while 2, already open, still answers
    // true.
    m.SetCurChapter(2);
    EXPECT_FALSE(m.UnlockLevel(3));
    EXPECT_TRUE(m.UnlockLevel(2));
}

TEST_F(LevelManagerTest, LoadLevelStartsOnlyUnlockedLevelsAndRecordsThem) {
    WithManagers();
    LevelManager& m = Start(R"({"UnLockedChapter": 1, "UnLockedLevel": 1})");
    m.LoadLevel(1, 2);  // locked: nothing at all
    EXPECT_EQ(m.CurChapter(), 0);
    // A load opens the transition window at once, so null here means that none was started.
    EXPECT_EQ(UI::UIManager::Instance()->OpenWindow(typeid(UI::UILoadTransition)), nullptr);

    m.LoadLevel(0, 9);  // beyond chapter 0: the chapter switches, nothing loads
    EXPECT_EQ(m.CurChapter(), 0);
    EXPECT_EQ(m.curChapterMaxLevel, 5);
    EXPECT_EQ(UI::UIManager::Instance()->OpenWindow(typeid(UI::UILoadTransition)), nullptr);

    m.LoadLevel(0, 2);
    // The current level and its data are already set before a frame has run, while the load is
    // still under way.
    EXPECT_EQ(m.CurLevel(), 2);
    EXPECT_EQ(m.GetCurLevelData().Name, "L02");
    FinishLoads();
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_0_2");
}

TEST_F(LevelManagerTest, NextLevelRollsOverIntoTheNextChapterAndEndsAfterTheLast) {
    WithManagers();
    // With the frontier on the very last level, each level visited here is open, so locking cannot
    // affect the result.
    LevelManager& m = Start(R"({"UnLockedChapter": 2, "UnLockedLevel": 2})");
    m.LoadLevel(0, 5);
    FinishLoads();
    ASSERT_EQ(SceneLoading::ActiveSceneName(), "Level_0_5");
    m.LoadNextLevel();
    // The level after 0-5 would be 6, above the chapter's size of 5, so play moves to 1-1 and the
    // size in use becomes 3.
    EXPECT_EQ(m.CurChapter(), 1);
    EXPECT_EQ(m.CurLevel(), 1);
    EXPECT_EQ(m.curChapterMaxLevel, 3);
    FinishLoads();
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_1_1");

    m.LoadLevel(2, 2);
    FinishLoads();
    ASSERT_EQ(SceneLoading::ActiveSceneName(), "Level_2_2");
    m.LoadNextLevel();  // the last level of the last chapter: the ending, no load
    EXPECT_NE(UI::UIManager::Instance()->OpenWindow(typeid(UI::UIToBeContinue)), nullptr);
    EXPECT_EQ(UI::UIManager::Instance()->OpenWindow(typeid(UI::UILoadTransition)), nullptr);
    // The ending does not count the level up to 3, which has no row in the table.
    EXPECT_EQ(m.CurLevel(), 2);
}

TEST_F(LevelManagerTest, ReloadKeepsTheCurrentLevel) {
    WithManagers();
    LevelManager& m = Start(R"({"UnLockedChapter": 1, "UnLockedLevel": 1})");
    m.LoadLevel(0, 2);
    FinishLoads();
    m.ReloadCurrentLevel();
    FinishLoads();
    EXPECT_EQ(SceneLoading::ActiveSceneName(), "Level_0_2");
    EXPECT_EQ(m.CurChapter(), 0);
    EXPECT_EQ(m.CurLevel(), 2);
}

TEST_F(LevelManagerTest, BeginLevelTellsItsListeners) {
    LevelManager& m = Start();
    int told = 0;
    m.OnBeginLevel.Add([&] { ++told; });
    m.BeginLevel();
    EXPECT_EQ(told, 1);
}

TEST_F(LevelManagerTest, StoredProgressOutsideTheTableIsBroughtBackWithOneLineAndNotSaved) {
    // The part that is out of range decides where the frontier lands. Chapter 7 is past the last
    // chapter, so the stored level 3 is dropped and all levels open up to 2-2. Level 99 in chapter
    // 1 is cut to that chapter's size, 3. Chapter -1 gives 0-1, not 0-4, although 0-4 exists.
    struct Case {
        const char* prefs;
        int chapter, level;  // the frontier used
        bool logged;
    } cases[] = {
        {R"({"UnLockedChapter": 7, "UnLockedLevel": 3})", 2, 2, true},   // past the end: all
        {R"({"UnLockedChapter": 1, "UnLockedLevel": 99})", 1, 3, true},  // past the chapter
        {R"({"UnLockedChapter": -1, "UnLockedLevel": 4})", 0, 1, true},  // before the start
        {R"({"UnLockedChapter": 0, "UnLockedLevel": 0})", 0, 1, true},
        {R"({"UnLockedChapter": 1, "UnLockedLevel": 3})", 1, 3, false},  // inside: as stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        Log::Clear();
        // Start is not used here because the file has to be read between storing the preferences
        // and Init, the step that must not write.
        StartWithPrefs(c.prefs);
        std::string before = SavedFile();
        LevelManager& m = LevelManager::Instance();
        m.Init();
        EXPECT_EQ(m.unlockedChapter, c.chapter);
        EXPECT_EQ(m.unlockedLevel, c.level);
        EXPECT_EQ(Log::Count("is outside the level table"), c.logged ? 1 : 0);
        EXPECT_EQ(SavedFile(), before);  // nothing written until the frontier moves
    }
}

TEST_F(LevelManagerTest, AClampedFrontierMovesOnAndIsSavedWhenItsLevelIsWon) {
    LevelManager& m = Start(R"({"UnLockedChapter": 1, "UnLockedLevel": 99})");
    m.SetCurChapter(1);
    m.SetCurLevel(3);
    m.WinCheck();
    // The win matches the clamped level 3, not the stored 99. As 3 is also the size of chapter 1,
    // the frontier rolls over to 2-1.
    EXPECT_EQ(Stored(), std::make_pair(2, 1));
    EXPECT_NE(SavedFile().find("\"UnLockedChapter\": 2"), std::string::npos);
}

TEST(LevelSceneNameTest, ReadsLevelScenesAndNothingElse) {
    struct Case {
        const char* name;
        bool level;
        int chapter, number;
    };
    // A level name needs exactly two numbers after the prefix, and they may have several digits.
    // The refused names have a missing or empty number, a trailing underscore, a letter, or a
    // third number.
    const Case cases[] = {
        {"Level_0_1", true, 0, 1},  {"Level_2_13", true, 2, 13},  {"GameStart", false, 0, 0},
        {"Level_1", false, 0, 0},   {"Level__1", false, 0, 0},    {"Level_1_", false, 0, 0},
        {"Level_a_1", false, 0, 0}, {"Level_1_2_3", false, 0, 0}, {"Sandbox", false, 0, 0}};
    for (const Case& c : cases) {
        int chapter = -1, level = -1;
        EXPECT_EQ(Manager::LevelManager::ParseLevelSceneName(c.name, chapter, level), c.level)
            << c.name;
        if (c.level) {
            EXPECT_EQ(chapter, c.chapter) << c.name;
            EXPECT_EQ(level, c.number) << c.name;
        }
        // Building the name from the parsed numbers must give back the same text: 2 and 13 become
        // "Level_2_13". For other names there are no numbers to use, so the name is compared with
        // itself.
        EXPECT_EQ(c.level ? Manager::LevelManager::LevelSceneName(chapter, level) : c.name, c.name);
    }
}
