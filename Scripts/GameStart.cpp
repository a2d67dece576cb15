/*
 * Runs the boot sequence as a routine: the managers first, then a window with the load error, a
 * direct jump into a level, or the splash panels followed by the main menu. Where pictures are
 * warmed ahead, a second routine runs beside the splash; the boot routine sets `splashShowing_`
 * before starting it and clears the flag when the menu is due. The button handlers are independent
 * of both routines.
 */
#include "Scripts/GameStart.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "Scripts/Manager/DataManager.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/SceneManager.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/SoundPath.h"
#include "Scripts/UI/Level/UILevelButton.h"
#include "Scripts/UI/Level/UILockedLevels.h"
#include "Scripts/UI/System/UIBootError.h"
#include "Scripts/UI/System/UISystemConfig.h"
#include "Scripts/UI/UIManager.h"

namespace {

// An empty reference is skipped, so the sequence goes on when a panel is absent.
void SetShown(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* g = panel.Get()) g->SetActive(shown);
}

void PlayClick() {
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlayClick();
}

// Warming's share of a splash frame (a 60 Hz frame is 16.7 ms); one picture may run over.
constexpr std::chrono::microseconds kWarmBudget{5000};

}  // namespace

void GameStart::Start() {
    StartRoutine(Boot());
}

engine::Routine GameStart::Boot() {
    auto& data = Manager::DataManager::Instance();
    data.Init();
    if (!data.Load()) {
        // Nothing can run without the level table: stop here, with the reason on screen.
        if (auto* ui = UI::UIManager::Instance()) ui->Init();
        // The window is shown through the UI manager, which is why that manager is initialised on
        // this path too.
        ShowBootError(data.LoadError());
        co_return;
    }
    if (auto* ui = UI::UIManager::Instance()) ui->Init();
    if (auto* scenes = Manager::SceneManager::Instance()) scenes->Init();
    Manager::LevelManager::Instance().Init();

    // A level scene opened by name came here for the managers: go straight back to it.
    if (int chapter = 0, level = 0;
        Manager::LevelManager::Instance().TakeDirectStart(chapter, level)) {
        SetShown(UILevelSelect, false);
        SetShown(UIGameStart, false);
        Manager::LevelManager::Instance().StartLevelDirectly(chapter, level);
        // Leaving here skips the splash, the picture warming and the menu music.
        co_return;
    }

    SetShown(UILevelSelect, false);
    SetShown(UIGameStart, false);
    SetShown(Logo, true);
    if (engine::PictureWarmer::WarmsAhead()) {
        // The queue is filled and the flag set before the routine starts, because it ends as soon
        // as it finds the flag false or nothing left to load.
        QueueWarmPictures();
        splashShowing_ = true;
        StartRoutine(WarmWhileTheSplashShows());
    }
    // The logo stands for 0.5 s before its sound and 1.8 s after it; with 2.5 s for each of the
    // two later panels, the splash takes about 7.3 s.
    co_await engine::WaitForSeconds{0.5f};

    if (auto* sound = Manager::SoundManager::Instance()) {
        auto* table = SoundPath::Instance();
        sound->PlaySound(table ? table->Logo : nullptr);
    }
    co_await engine::WaitForSeconds{1.8f};

    SetShown(Logo, false);
    SetShown(Teen, true);
    co_await engine::WaitForSeconds{2.5f};

    SetShown(Teen, false);
    SetShown(ThirdSplash, true);
    co_await engine::WaitForSeconds{2.5f};

    SetShown(ThirdSplash, false);
    SetShown(UILoading, false);
    // Makes the warming loop end at its next check, so that it stops taking time from the menu's
    // frames.
    splashShowing_ = false;
    SetShown(UIGameStart, true);
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlayMusic("MainMenu", true);
    co_await engine::WaitForSeconds{1.f};
    co_await engine::NextFrame{};
}

// Collects the pictures in order of need. With `unlockedChapter` at 2, chapter 2 is queued first,
// then the pictures of the locked levels, then chapters 0 and 1, so a splash that ends early
// leaves the less urgent ones for last.
void GameStart::QueueWarmPictures() {
    if (auto* ui = UI::UIManager::Instance()) ui->WarmWindows();
    const auto& progress = Manager::LevelManager::Instance();
    const auto& table = Manager::DataManager::Instance().Levels;
    auto queueChapter = [&](int chapter) {
        auto rows = table.find(chapter);
        // A chapter without rows in the level table adds nothing.
        if (rows == table.end()) return;
        for (const auto& [level, row] : rows->second)
            for (std::string& path : UI::UILevelButton::PicturePaths(row))
                levelSelectPictures_.Add(std::move(path));
    };
    queueChapter(progress.unlockedChapter);
    // The locked levels' cards and badges are made as the level select opens.
    if (engine::GameObject* select = UILevelSelect.Get())
        if (auto* locked = select->GetComponentInChildren<UI::UILockedLevels>(true))
            for (const auto& card : {locked->lockCard, locked->lockBadge})
                if (card) levelSelectPictures_.AddNamedIn(*card);
    for (int chapter = 0; chapter < progress.unlockedChapter; ++chapter) queueChapter(chapter);
}

engine::Routine GameStart::WarmWhileTheSplashShows() {
    while (splashShowing_) {
        bool more = levelSelectPictures_.Step(kWarmBudget);
        // The windows' pictures get a turn only when the level select's queue reports nothing
        // left. On the frame where that queue runs out both calls do work, so up to two budgets,
        // 10 ms, can be spent.
        if (auto* ui = UI::UIManager::Instance(); !more && ui) more = ui->WarmSome(kWarmBudget);
        if (!more) co_return;
        // Giving the frame back after each round lets the splash keep drawing.
        co_await engine::NextFrame{};
    }
}

void GameStart::ShowBootError(const std::string& reason) {
    auto* ui = UI::UIManager::Instance();
    // Without a UI manager or a window the call does nothing.
    UI::UIBootError* window = ui ? ui->Show<UI::UIBootError>(3) : nullptr;
    if (window) window->SetMessage(reason);
}

void GameStart::BeginGame() {
    PlayClick();
    if (auto* sound = Manager::SoundManager::Instance()) sound->PlayMusic("LevelSelect", true);
}

void GameStart::OpenUISystemConfig() {
    PlayClick();
    if (auto* ui = UI::UIManager::Instance()) ui->Show<UI::UISystemConfig>(2);
}

void GameStart::OnQuitButtonClick() {
    PlayClick();
    engine::Runtime::Get().RequestQuit(0);
}

ENGINE_REFLECT(GameStart) {
    // Each member is registered under a separate string, so renaming a member in C++ does not
    // change its registered name.
    type.Field("Logo", &GameStart::Logo)
        .Field("Teen", &GameStart::Teen)
        .Field("ThirdSplash", &GameStart::ThirdSplash)
        .Field("UILoading", &GameStart::UILoading)
        .Field("UIGameStart", &GameStart::UIGameStart)
        .Field("UILevelSelect", &GameStart::UILevelSelect)
        .Method("BeginGame", &GameStart::BeginGame)
        .Method("OpenUISystemConfig", &GameStart::OpenUISystemConfig)
        .Method("OnQuitButtonClick", &GameStart::OnQuitButtonClick);
}
