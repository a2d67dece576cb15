/*
 * Tracks the current level and the unlock frontier, and turns both into scene loads. Init must run
 * after DataManager has loaded, because the chapter sizes it copies from the table decide where a
 * chapter ends. Playing a level sets the chapter, then the level, then loads the scene named after
 * them; a win calls WinCheck, which may move the frontier and save it. Chapters count from 0 and
 * levels from 1.
 */
#include "Scripts/Manager/LevelManager.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Data/Preferences.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/UI/System/UIToBeContinue.h"
#include "Scripts/UI/UIManager.h"

namespace Manager {

namespace {
constexpr const char* kChapterKey = "UnLockedChapter";
constexpr const char* kLevelKey = "UnLockedLevel";
}  // namespace

std::string LevelManager::LevelSceneName(int chapter, int level) {
    return "Level_" + std::to_string(chapter) + "_" + std::to_string(level);
}

bool LevelManager::ParseLevelSceneName(const std::string& name, int& chapter, int& level) {
    const std::string prefix = "Level_";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    const size_t sep = rest.find('_');
    // Both numbers must be there: "Level__3" and "Level_1_" fail here.
    if (sep == 0 || sep == std::string::npos || sep + 1 >= rest.size()) return false;
    auto digits = [](const std::string& s) {
        // At most five digits, so std::stoi below cannot overflow. A further underscore, as in
        // "Level_1_3_2", ends up in the second part and fails the digit test.
        return !s.empty() && s.size() < 6 &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string c = rest.substr(0, sep), l = rest.substr(sep + 1);
    if (!digits(c) || !digits(l)) return false;
    // The outputs are written after all checks, so a false result leaves the caller's values
    // alone.
    chapter = std::stoi(c);
    level = std::stoi(l);
    return true;
}

void LevelManager::RequestDirectStart(int chapter, int level) {
    directStart = true;
    directChapter = chapter;
    directLevel = level;
}

bool LevelManager::TakeDirectStart(int& chapter, int& level) {
    if (!directStart) return false;
    // Cleared on taking, so a later return to the boot scene does not start the level again.
    directStart = false;
    chapter = directChapter;
    level = directLevel;
    return true;
}

void LevelManager::StartLevelDirectly(int chapter, int level) {
    SetCurChapter(chapter);
    SetCurLevel(level);
    LoadScene(LevelSceneName(curChapter, curLevel));
}

void LevelManager::Init() {
    unlockedLevel = engine::PlayerPrefs::GetInt(kLevelKey, 1);
    unlockedChapter = engine::PlayerPrefs::GetInt(kChapterKey, 0);
    const LevelTable& table = DataManager::Instance().Levels;
    // Chapters run from 0 without gaps, so two chapters give 1; an empty table gives -1.
    maxChapter = static_cast<int>(table.size()) - 1;
    ChapterMaxLevels.clear();
    for (auto& [chapter, levels] : table)
        ChapterMaxLevels.push_back(static_cast<int>(levels.size()));
    // With no chapters there is nothing to index or clamp to, and the stored frontier stays as
    // read.
    if (ChapterMaxLevels.empty()) return;

    // Keep the frontier inside the table: a stored frontier past the end means everything
    // was unlocked; anything below the start means nothing was.
    int chapter = unlockedChapter, level = unlockedLevel;
    if (chapter < 0) {
        chapter = 0;
        level = 1;
    } else if (chapter > maxChapter) {
        chapter = maxChapter;
        level = ChapterMaxLevels[chapter];
    }
    // In a chapter of five levels a stored 9 becomes 5 and a 0 becomes 1. Parse refuses empty
    // chapters, so the upper bound is at least 1, as std::clamp needs.
    level = std::clamp(level, 1, ChapterMaxLevels[chapter]);
    if (chapter != unlockedChapter || level != unlockedLevel) {
        engine::Log::Warning("Stored progress chapter " + std::to_string(unlockedChapter) +
                             " level " + std::to_string(unlockedLevel) +
                             " is outside the level table; using chapter " +
                             std::to_string(chapter) + " level " + std::to_string(level));
        unlockedChapter = chapter;
        unlockedLevel = level;
    }
}

void LevelManager::SetCurChapter(int chapter) {
    // The level and its data still belong to the old chapter until SetCurLevel is called. A
    // chapter outside the table gets a maximum of 0.
    curChapter = chapter;
    curChapterMaxLevel = chapter >= 0 && chapter < static_cast<int>(ChapterMaxLevels.size())
                             ? ChapterMaxLevels[chapter]
                             : 0;
}

void LevelManager::SetCurLevel(int level) {
    curLevel = level;
    // The row is looked up under curChapter, so SetCurChapter has to come first. If there is no
    // such row, curLevelData is reset to defaults rather than keeping the last level's.
    const LevelTable& table = DataManager::Instance().Levels;
    auto c = table.find(curChapter);
    if (c != table.end()) {
        auto l = c->second.find(level);
        if (l != c->second.end()) {
            curLevelData = l->second;
            return;
        }
    }
    curLevelData = Data::LevelDefine{};
}

bool LevelManager::CanLoadLevel(int chapter, int level) const {
    // With the frontier at chapter 1 level 3, all of chapter 0 passes, and so does chapter 1 up to
    // level 3.
    if (unlockedChapter < chapter) return false;
    if (chapter == unlockedChapter && unlockedLevel < level) return false;
    return true;
}

void LevelManager::LoadLevel(int chapter, int level) {
    if (!CanLoadLevel(chapter, level)) return;
    SetCurChapter(chapter);
    if (level > curChapterMaxLevel) return;
    SetCurLevel(level);
    LoadScene(LevelSceneName(curChapter, curLevel));
}

void LevelManager::LoadNextLevel() {
    if (curChapter == maxChapter && curLevel == curChapterMaxLevel) {
        if (auto* ui = UI::UIManager::Instance()) ui->Show<UI::UIToBeContinue>(3);
        return;
    }
    int next = curLevel + 1;
    // After level 5 of a five-level chapter, next is 6, so play moves to level 1 of the following
    // chapter. The check above has already ruled out the last chapter's end.
    if (next > curChapterMaxLevel) {
        SetCurChapter(curChapter + 1);
        next = 1;
    }
    SetCurLevel(next);
    LoadScene(LevelSceneName(curChapter, curLevel));
}

void LevelManager::ReloadCurrentLevel() {
    if (auto* scenes = SceneManager::Instance()) scenes->ReloadScene();
}

void LevelManager::WinCheck() {
    // Winning an earlier level again leaves the frontier alone. UnlockLevel does not compare with
    // the old frontier itself, so this test is what keeps progress from going back.
    if (curChapter == unlockedChapter && curLevel == unlockedLevel) UnlockLevel(curLevel + 1);
}

bool LevelManager::UnlockLevel(int level) {
    if (level > curChapterMaxLevel) {
        // Past the last level of the last chapter there is nothing to unlock, and nothing is
        // saved.
        if (curChapter >= maxChapter) return false;
        unlockedChapter = curChapter + 1;
        unlockedLevel = 1;
    } else {
        unlockedLevel = level;
    }
    engine::PlayerPrefs::SetInt(kChapterKey, unlockedChapter);
    engine::PlayerPrefs::SetInt(kLevelKey, unlockedLevel);
    engine::PlayerPrefs::Save();
    return true;
}

void LevelManager::BackToMainMenu() {
    LoadScene("GameStart");
}

void LevelManager::BeginLevel() {
    OnBeginLevel.Invoke();
}

void LevelManager::LoadScene(const std::string& name) {
    if (auto* scenes = SceneManager::Instance())
        scenes->LoadScene(name);
    else
        engine::Log::Error("No scene manager to load " + name);
}

}  // namespace Manager
