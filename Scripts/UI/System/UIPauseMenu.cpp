/*
 * Offers two ways out of a paused level. BackToGame and BackToMainMenu share one flag, so the
 * first to run blocks the other, and both resume the game before they close the window. The tips
 * and sound buttons ignore that flag and can be pressed repeatedly.
 */
#include "Scripts/UI/System/UIPauseMenu.h"

#include "Engine/Data/Reflect.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/UI/Level/UILevelMain.h"
#include "Scripts/UI/System/LevelWindows.h"

namespace UI {

void UIPauseMenu::Start() {
    if (engine::Text* id = TextId.Get())
        id->text = LevelNumberLabel(Manager::LevelManager::Instance().GetCurLevelData());
}

void UIPauseMenu::BackToGame() {
    if (hasChosen) return;
    hasChosen = true;
    PlayClickSound();
    ResumeGame();
    // Runs after the game has resumed; without a HUD instance the step is skipped and the window
    // still closes.
    if (UILevelMain* hud = UILevelMain::Instance()) hud->BeginLevel();
    Close(true, WindowResult::NONE);
}

void UIPauseMenu::BackToMainMenu() {
    if (hasChosen) return;
    hasChosen = true;
    // Must precede the request for the menu: loading waits on game time, so a level left paused
    // would hold it up.
    ResumeGame();
    PlayClickSound();
    Manager::LevelManager::Instance().BackToMainMenu();
    Close(true, WindowResult::NONE);
}

void UIPauseMenu::OnClickTips() {
    PlayClickSound();
}

void UIPauseMenu::OnClickSoundMenu() {
    PlayClickSound();
}

struct UIPauseMenuReflection {
    static void Register(engine::TypeBuilder<UIPauseMenu>& type) {
        type.Base<UIBase>()
            .State("hasChosen", &UIPauseMenu::hasChosen)
            .Field("TextId", &UIPauseMenu::TextId)
            .Field("Tips", &UIPauseMenu::Tips)
            .Method("BackToGame", &UIPauseMenu::BackToGame)
            .Method("BackToMainMenu", &UIPauseMenu::BackToMainMenu)
            .Method("OnClickTips", &UIPauseMenu::OnClickTips)
            .Method("OnClickSoundMenu", &UIPauseMenu::OnClickSoundMenu);
    }
};

ENGINE_REFLECT(UIPauseMenu) {
    UIPauseMenuReflection::Register(type);
}

}  // namespace UI
