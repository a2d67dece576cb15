/*
 * Shows the chapters and levels the player has reached and loads the chosen one. Each time the
 * panel is enabled, Init returns to the furthest unlocked chapter, sets which buttons are usable
 * and fills the level cards from the data table. A chapter click goes through ChangeChapter, which
 * recomputes the limits before UpdateLevelButtons applies them. A level click loads that number
 * within curChapter, so the chapter must be set before cards are filled or levels loaded.
 */
#include "Scripts/UI/Level/UILevelSelect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/Button.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/UI/Level/UILevelButton.h"

namespace UI {
namespace {

int ChapterSize(int chapter) {
    const auto& sizes = Manager::LevelManager::Instance().ChapterMaxLevels;
    // A chapter outside the list has size 0, so no card is filled for it: with three sizes listed,
    // chapter 3 gives 0.
    return chapter >= 0 && chapter < static_cast<int>(sizes.size()) ? sizes[chapter] : 0;
}

void PlayClick() {
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlayClick();
}

}  // namespace

void UILevelSelect::OnEnable() {
    Init();
}

void UILevelSelect::OnDestroy() {
    // The buttons may outlive this panel by a moment while the scene unloads.
    for (auto& c : Chapters)
        if (engine::Button* b = c.Get()) b->onClick.RemoveListenersOf(GetInstanceID());
    for (auto& l : Levels)
        if (UILevelButton* level = l.Get())
            if (engine::Button* b = level->btn.Get()) b->onClick.RemoveListenersOf(GetInstanceID());
}

void UILevelSelect::Init() {
    auto& progress = Manager::LevelManager::Instance();
    curChapter = progress.unlockedChapter;
    curChapterMaxLevel = ChapterSize(curChapter);

    // Init runs on every enable, but the click actions are added only the first time; adding them
    // again would make one click act several times.
    const bool attach = !actionsAttached_;
    actionsAttached_ = true;
    for (int n = 0; n < static_cast<int>(Chapters.size()); ++n) {
        engine::Button* button = Chapters[n].Get();
        if (!button) continue;
        // The listener captures `this`, so it is tagged with the instance ID by which OnDestroy
        // removes it. Chapter numbers equal their list index, starting at 0.
        if (attach) button->onClick.AddListener([this, n] { ChangeChapter(n); }, GetInstanceID());
        button->SetInteractable(n <= progress.unlockedChapter);
    }
    for (int n = 0; n < static_cast<int>(Levels.size()); ++n) {
        UILevelButton* level = Levels[n].Get();
        if (!level) continue;
        // Level numbers start at 1 while the list starts at 0, so slot 0 loads level 1.
        const int m = n + 1;
        if (attach)
            if (engine::Button* b = level->btn.Get())
                b->onClick.AddListener([this, m] { LoadLevel(m); }, GetInstanceID());
        level->gameObject().SetActive(m <= progress.unlockedLevel);
        if (n < curChapterMaxLevel) FillLevelButton(*level, m);
    }
}

void UILevelSelect::ChangeChapter(int chapter) {
    PlayClick();
    auto& progress = Manager::LevelManager::Instance();
    curChapter = chapter;
    // The furthest chapter shows only its unlocked levels, other chapters their full size. With
    // chapter 2 and level 3 unlocked, chapter 2 shows three cards, and chapter 1 with five levels
    // shows five.
    curChapterLevel =
        chapter == progress.unlockedChapter ? progress.unlockedLevel : ChapterSize(chapter);
    curChapterMaxLevel = ChapterSize(chapter);
    UpdateLevelButtons();
}

void UILevelSelect::UpdateLevelButtons() {
    for (int n = 0; n < static_cast<int>(Levels.size()); ++n) {
        UILevelButton* level = Levels[n].Get();
        if (!level) continue;
        // Visibility follows the unlocked count, but filling follows the chapter's size, so hidden
        // cards of the chapter are filled too.
        level->gameObject().SetActive(n < curChapterLevel);
        if (n < curChapterMaxLevel) FillLevelButton(*level, n + 1);
    }
}

void UILevelSelect::FillLevelButton(UILevelButton& button, int level) const {
    const auto& table = Manager::DataManager::Instance().Levels;
    auto c = table.find(curChapter);
    // When the table has no row for the chapter or level, the card keeps whatever it showed
    // before.
    if (c == table.end()) return;
    auto l = c->second.find(level);
    if (l != c->second.end()) button.SetItemInfo(l->second);
}

void UILevelSelect::LoadLevel(int level) {
    PlayClick();
    Manager::LevelManager::Instance().LoadLevel(curChapter, level);
}

// Loads a scene by name directly, without the click sound or LevelManager's chapter and level
// numbers.
void UILevelSelect::LoadLevel(const std::string& name) {
    if (auto* scenes = Manager::SceneManager::Instance()) scenes->LoadScene(name);
}

void UILevelSelect::BackToMenu() {
    // Only the music changes here; this method neither loads a scene nor closes the panel.
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlayMusic("MainMenu", true);
}

// LoadLevel has two overloads, so each registration needs a cast to say which one is meant.
ENGINE_REFLECT(UILevelSelect) {
    type.Field("Chapters", &UILevelSelect::Chapters)
        .Field("Levels", &UILevelSelect::Levels)
        .State("curChapterLevel", &UILevelSelect::curChapterLevel)
        .State("curChapter", &UILevelSelect::curChapter)
        .State("curChapterMaxLevel", &UILevelSelect::curChapterMaxLevel)
        .Method("ChangeChapter", &UILevelSelect::ChangeChapter)
        .Method("UpdateLevelButtons", &UILevelSelect::UpdateLevelButtons)
        .Method("LoadLevel", static_cast<void (UILevelSelect::*)(int)>(&UILevelSelect::LoadLevel))
        .Method("LoadLevel",
                static_cast<void (UILevelSelect::*)(const std::string&)>(&UILevelSelect::LoadLevel))
        .Method("BackToMenu", &UILevelSelect::BackToMenu);
}

}  // namespace UI
