/*
 * Marks what the player cannot open yet on the level select panel and says what would open it.
 * Each frame Refresh reads the state of UILevelSelect: chapter buttons that are not interactable
 * get a badge, and the levels after the active level buttons get cards. Both are built from
 * prefabs on first need and then reused. A tap on either goes through ShowLockMessage, whose panel
 * LateUpdate hides again once its time is over. The last state drawn is remembered, so a frame
 * without a change only compares.
 */
#include "Scripts/UI/Level/UILockedLevels.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/UI/Level/RomanNum.h"
#include "Scripts/UI/Level/UILevelButton.h"
#include "Scripts/UI/Level/UILevelSelect.h"

namespace UI {
namespace {

// Fills in just the two numbers and leaves the wording to UILevelButton::IdLabel, so cards and
// messages name a level the way that function does.
std::string Label(int chapter, int level) {
    Data::LevelDefine row;
    row.ChapterID = chapter;
    row.LevelID = level;
    return UILevelButton::IdLabel(row);
}

}  // namespace

// For level 3 of chapter 1 the text names level 2 of chapter 1.
std::string UILockedLevels::LevelLockText(int chapter, int level) {
    return "完成 " + Label(chapter, level - 1) + " 后解锁";
}

// The level to finish is the last of the previous chapter, so its number equals that chapter's
// size: with 5 levels in chapter 0, chapter 1 names level 5 of chapter 0. A chapter outside the
// size table counts as having one level.
std::string UILockedLevels::ChapterLockText(int chapter) {
    const auto& sizes = Manager::LevelManager::Instance().ChapterMaxLevels;
    int before = chapter - 1;
    int last = before >= 0 && before < static_cast<int>(sizes.size()) ? sizes[before] : 1;
    return "完成 " + Label(before, last) + " 后解锁";
}

// The end time uses unscaled time, so the message also runs out while game time stands still. A
// second tap replaces the text and starts the full time again: shown at 10.0 with 2.5 seconds, it
// stays until 12.5.
void UILockedLevels::ShowLockMessage(const std::string& text) {
    lockMessage = text;
    if (engine::Text* t = messageText.Get()) t->text = text;
    if (engine::GameObject* panel = messagePanel.Get()) panel->SetActive(true);
    messageUntil_ = engine::Time::unscaledTime() + messageSeconds;
}

void UILockedLevels::Start() {
    // A reference set in the scene wins; otherwise the level select on the same object is used.
    if (!select) select = gameObject().GetComponent<UILevelSelect>();
    if (engine::GameObject* panel = messagePanel.Get()) panel->SetActive(false);
    Refresh();
}

void UILockedLevels::LateUpdate() {
    Refresh();
    if (engine::GameObject* panel = messagePanel.Get())
        if (panel->activeSelf() && engine::Time::unscaledTime() >= messageUntil_)
            panel->SetActive(false);
}

// The click handlers capture this panel, so a tap after its end would reach a dead object. They
// come off by the same instance ID they were added under.
void UILockedLevels::OnDestroy() {
    // Cards and badges may outlive this panel by a moment while the scene unloads.
    for (auto* list : {&cards_, &badges_})
        for (auto& ref : *list)
            if (engine::GameObject* g = ref.Get())
                if (auto* button = g->GetComponent<engine::Button>())
                    button->onClick.RemoveListenersOf(GetInstanceID());
}

// Grows the pool one card at a time until `index` exists, or gives null when the prefab, the row
// or the new instance is missing. cards_ and cardLevels_ grow together, so one slot number fits
// both.
engine::GameObject* UILockedLevels::CardAt(size_t index) {
    while (cards_.size() <= index) {
        engine::Transform* row = levelRow.Get();
        if (!lockCard || !row) return nullptr;
        engine::GameObject* card = engine::Instantiate(*lockCard, row, false);
        if (!card) return nullptr;
        size_t slot = cards_.size();
        cards_.emplace_back(card);
        cardLevels_.push_back(0);
        if (auto* button = card->GetComponent<engine::Button>())
            button->onClick.AddListener(
                [this, slot] {
                    if (select)
                        ShowLockMessage(LevelLockText(select->curChapter, cardLevels_[slot]));
                },
                GetInstanceID());
    }
    return cards_[index].Get();
}

void UILockedLevels::Refresh() {
    UILevelSelect* s = select.Get();
    if (!s) return;
    // Chapters: a badge over every chapter button the player cannot use yet.
    int lockedChapters = 0;
    for (size_t n = 0; n < s->Chapters.size(); ++n) {
        engine::Button* chapter = s->Chapters[n].Get();
        bool locked = chapter && !chapter->interactable();
        // One bit per chapter makes the whole lock state a single number to compare: chapters 1
        // and 2 locked give 2 + 4 = 6. A missing button counts as not locked.
        lockedChapters += locked ? 1 << n : 0;
    }
    if (badges_.size() < s->Chapters.size()) badges_.resize(s->Chapters.size());
    // The remembered value starts at -1, so the first pass runs even when no chapter is locked
    // (0).
    if (lockedChapters != shownLockedChapters_) {
        shownLockedChapters_ = lockedChapters;
        for (size_t n = 0; n < s->Chapters.size(); ++n) {
            engine::Button* chapter = s->Chapters[n].Get();
            bool locked = (lockedChapters >> n) & 1;
            // A badge is made only once its chapter is found locked; after that it is switched on
            // and off, not destroyed.
            if (!chapter || (!locked && !badges_[n])) continue;
            if (!badges_[n] && lockBadge) {
                engine::GameObject* badge =
                    engine::Instantiate(*lockBadge, &chapter->transform(), false);
                if (!badge) continue;
                badges_[n] = badge;
                const int c = static_cast<int>(n);
                if (auto* button = badge->GetComponent<engine::Button>())
                    button->onClick.AddListener([this, c] { ShowLockMessage(ChapterLockText(c)); },
                                                GetInstanceID());
            }
            if (engine::GameObject* badge = badges_[n].Get()) badge->SetActive(locked);
        }
    }
    // Levels: the shown chapter's levels after the open ones, as locked cards.
    int open = 0;
    // The active level buttons are the open levels, so the count follows whatever UILevelSelect
    // shows at the moment.
    for (auto& level : s->Levels)
        if (UILevelButton* b = level.Get(); b && b->gameObject().activeSelf()) ++open;
    if (s->curChapter == shownChapter_ && open == shownOpen_) return;
    shownChapter_ = s->curChapter;
    shownOpen_ = open;
    // Levels without a button in the panel get no card either. With 8 levels, 10 buttons and 3
    // open, total is 8 and 5 cards are shown.
    int total = std::min<int>(s->curChapterMaxLevel, static_cast<int>(s->Levels.size()));
    lockedCards = std::max(0, total - open);
    // Runs over the cards needed and also those left from a longer chapter, which are switched
    // off. Going from 5 cards to 2 hides slots 2 to 4.
    for (size_t i = 0; i < cards_.size() || static_cast<int>(i) < lockedCards; ++i) {
        bool used = static_cast<int>(i) < lockedCards;
        engine::GameObject* card = used ? CardAt(i) : cards_[i].Get();
        if (!card) continue;
        card->SetActive(used);
        if (!used) continue;
        // Cards follow straight on from the open levels: with 3 open, slot 0 stands for level 4
        // and slot 4 for level 8.
        cardLevels_[i] = open + 1 + static_cast<int>(i);
        // Moving each used card to the end in rising order leaves the cards behind the open
        // buttons and sorted by level.
        card->transform().SetAsLastSibling();
        if (engine::Transform* label = card->transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>())
                text->text = Label(s->curChapter, cardLevels_[i]);
    }
}

ENGINE_REFLECT(UILockedLevels) {
    type.Field("select", &UILockedLevels::select)
        .Field("levelRow", &UILockedLevels::levelRow)
        .Field("lockCard", &UILockedLevels::lockCard)
        .Field("lockBadge", &UILockedLevels::lockBadge)
        .Field("messagePanel", &UILockedLevels::messagePanel)
        .Field("messageText", &UILockedLevels::messageText)
        .Field("messageSeconds", &UILockedLevels::messageSeconds)
        .State("lockMessage", &UILockedLevels::lockMessage)
        .State("lockedCards", &UILockedLevels::lockedCards);
}

}  // namespace UI
