#pragma once
// How far the player has come (the unlock frontier, kept in the preference store), which
// level is played, and how to go from one level to the next.

#include <string>
#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Scripts/Data/LevelDefine.h"
#include "Scripts/Utils/Singleton.h"

namespace Manager {

class LevelManager : public Singleton<LevelManager> {
public:
    int unlockedChapter = 0;
    int unlockedLevel = 1;
    int curChapterMaxLevel = 0;
    std::vector<int> ChapterMaxLevels;
    engine::CallbackList<> OnBeginLevel;

    /// Reads the frontier from the store and the chapter sizes from the level table.
    /// Stored progress outside the table is brought back into it (one log line; nothing
    /// is saved until the frontier moves).
    void Init();

    int CurChapter() const { return curChapter; }
    void SetCurChapter(int chapter);
    int CurLevel() const { return curLevel; }
    void SetCurLevel(int level);

    bool CanLoadLevel(int chapter, int level) const;
    void LoadLevel(int chapter, int level);
    void LoadNextLevel();
    void ReloadCurrentLevel();
    void WinCheck();
    bool UnlockLevel(int level);
    void BackToMainMenu();
    const Data::LevelDefine& GetCurLevelData() const { return curLevelData; }
    void BeginLevel();

    /// "Level_" + chapter + "_" + level.
    static std::string LevelSceneName(int chapter, int level);
    /// Reads a level scene name back; false for any other name.
    static bool ParseLevelSceneName(const std::string& name, int& chapter, int& level);

    /// A level scene was opened by name without the boot (a designer's or a test's start):
    /// the boot remembers it and, once its managers are set up, plays that level as the
    /// level select would, whatever the frontier.
    void RequestDirectStart(int chapter, int level);
    /// Takes the request made by RequestDirectStart, if any (once).
    bool TakeDirectStart(int& chapter, int& level);
    /// Makes (chapter, level) the current level and loads its scene, past the frontier.
    void StartLevelDirectly(int chapter, int level);
    int MaxChapter() const { return maxChapter; }

private:
    void LoadScene(const std::string& name);
    int curChapter = 0;
    int curLevel = 0;
    int maxChapter = 0;
    Data::LevelDefine curLevelData;
    bool directStart = false;
    int directChapter = 0, directLevel = 0;
};

}  // namespace Manager
