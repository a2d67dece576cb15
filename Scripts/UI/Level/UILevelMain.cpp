/*
 * Runs the in-level buttons and gates them through one canvas group. OnStart subscribes to two
 * announcers: a change of controlled elf reveals the skill and possess buttons, and the level's
 * beginning makes the group interactable. EndLevel reverses that and stops the game, and PauseGame
 * builds on it. Button actions look up the current elf on each call, so none is stored here.
 * RestartGame and Skip share two flags that let only one of them through.
 */
#include "Scripts/UI/Level/UILevelMain.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Scripts/Camera/CameraControl.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/UI/Level/UISkillButton.h"
#include "Scripts/UI/System/LevelWindows.h"
#include "Scripts/UI/System/UIPauseMenu.h"
#include "Scripts/UI/UIManager.h"

namespace UI {

void UILevelMain::Awake() {
    global = false;
    MonoSingleton<UILevelMain>::Awake();
}

void UILevelMain::OnStart() {
    if (Manager::SoundManager* sound = Manager::SoundManager::Instance())
        sound->PlayMusic("PlotBgm", true);
    // The callbacks hold a Ref instead of `this`, so a call that arrives after the HUD is gone
    // finds null and does nothing.
    engine::Ref<UILevelMain> self(this);
    elvesToken_ = GameMainData::Instance().OnChangeElvesControl.Add([self] {
        if (UILevelMain* hud = self.Get()) hud->ChangeElves();
    });
    beginToken_ = Manager::LevelManager::Instance().OnBeginLevel.Add([self] {
        if (UILevelMain* hud = self.Get()) hud->BeginLevel();
    });
    group = gameObject().GetComponent<engine::CanvasGroup>();
    // Without a group the HUD still runs, but BeginLevel and EndLevel cannot switch its buttons
    // and IsInteractable stays false.
    if (engine::CanvasGroup* g = group.Get())
        g->interactable = false;
    else
        engine::Log::Error("UILevelMain '" + gameObject().Path() +
                           "': no CanvasGroup on the HUD's object; its buttons cannot be gated");
}

void UILevelMain::OnDestroy() {
    // Both announcers outlive the level.
    GameMainData::Instance().OnChangeElvesControl.Remove(elvesToken_);
    Manager::LevelManager::Instance().OnBeginLevel.Remove(beginToken_);
}

void UILevelMain::ChangeElves() {
    // Both buttons are switched on first, so OnChangeElves runs on a skill button whose object is
    // already set active.
    if (UISkillButton* skill = SkillBtn.Get()) skill->gameObject().SetActive(true);
    if (engine::Button* possess = PossessBtn.Get()) possess->gameObject().SetActive(true);
    if (UISkillButton* skill = SkillBtn.Get()) skill->OnChangeElves();
}

void UILevelMain::BeginLevel() {
    if (engine::CanvasGroup* g = group.Get()) g->interactable = true;
}

void UILevelMain::EndLevel() {
    if (Manager::PauseManager* pause = Manager::PauseManager::Instance())
        pause->PauseGame();
    else
        engine::Time::SetTimeScale(0);
    if (engine::CanvasGroup* g = group.Get()) g->interactable = false;
}

bool UILevelMain::IsInteractable() const {
    const engine::CanvasGroup* g = group.Get();
    return g && g->interactable;
}

void UILevelMain::PossessClothes() {
    if (ElvesControl* elf = GameMainData::Instance().curControlElves()) elf->OnInteractPossess();
}

void UILevelMain::DoSkill() {
    PlayClickSound();
    ElvesControl* elf = GameMainData::Instance().curControlElves();
    // The click has already sounded, so a refused skill is still heard as a tap. The null test
    // must come first, as the other two read the elf.
    if (elf && elf->CurSkillNum > 0 && !elf->hasPossessed()) elf->RunSkill();
}

void UILevelMain::PauseGame() {
    PlayClickSound();
    // The game is frozen and the HUD inert before the menu opens, so taps cannot reach the HUD's
    // buttons behind it.
    EndLevel();
    if (UIManager* windows = UIManager::Instance()) windows->Show<UIPauseMenu>(3);
}

void UILevelMain::RestartGame() {
    PlayClickSound();
    if (hasRestarted || hasSkipped) return;
    // Set before the reload is requested, so further taps while this HUD still exists are turned
    // away, including a tap on skip.
    hasRestarted = true;
    Manager::LevelManager::Instance().ReloadCurrentLevel();
}

void UILevelMain::FocusCamera() {
    // With no controlled elf there is nothing to focus on, so the camera is left as it is.
    if (!GameMainData::Instance().curControlElves()) return;
    if (CameraControl* camera = CameraControl::Instance()) camera->SetFocused();
}

void UILevelMain::Skip() {
    // One tap advances one level: the scene changes only after the transition covers it.
    if (hasSkipped || hasRestarted) return;
    hasSkipped = true;
    Manager::LevelManager& levels = Manager::LevelManager::Instance();
    // The win is counted before the next level is requested, while this level is still the current
    // one.
    levels.WinCheck();
    levels.LoadNextLevel();
}

// UILevelMain names this struct as a friend, which lets it take pointers to the private flags;
// reflection code elsewhere could not reach them.
struct UILevelMainReflection {
    static void Register(engine::TypeBuilder<UILevelMain>& type) {
        using C = UILevelMain;
        type.Base<MonoSingletonBase>()
            .Field("SkillBtn", &C::SkillBtn)
            .Field("PossessBtn", &C::PossessBtn)
            .State("hasRestarted", &C::hasRestarted)
            .State("hasSkipped", &C::hasSkipped)
            .Method("ChangeElves", &C::ChangeElves)
            .Method("BeginLevel", &C::BeginLevel)
            .Method("EndLevel", &C::EndLevel)
            .Method("PossessClothes", &C::PossessClothes)
            .Method("DoSkill", &C::DoSkill)
            .Method("PauseGame", &C::PauseGame)
            .Method("RestartGame", &C::RestartGame)
            .Method("FocusCamera", &C::FocusCamera)
            .Method("Skip", &C::Skip);
    }
};

ENGINE_REFLECT(UILevelMain) {
    UILevelMainReflection::Register(type);
}

}  // namespace UI
