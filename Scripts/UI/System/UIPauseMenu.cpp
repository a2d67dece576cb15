#include "Scripts/UI/System/UIPauseMenu.h"

#include "Engine/Data/Reflect.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/UI/System/LevelWindows.h"

namespace UI {

void UIPauseMenu::Start() {
    if (engine::Text* id = TextId.Get())
        id->text = LevelNumberLabel(Manager::LevelManager::Instance().GetCurLevelData());
}

void UIPauseMenu::BackToGame() {
    PlayClickSound();
    ResumeGame();
    // The in-level HUD takes input again here once it exists.
    Close(true, WindowResult::NONE);
}

void UIPauseMenu::BackToMainMenu() {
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

ENGINE_REFLECT(UIPauseMenu) {
    type.Base<UIBase>()
        .Field("TextId", &UIPauseMenu::TextId)
        .Field("Tips", &UIPauseMenu::Tips)
        .Method("BackToGame", &UIPauseMenu::BackToGame)
        .Method("BackToMainMenu", &UIPauseMenu::BackToMainMenu)
        .Method("OnClickTips", &UIPauseMenu::OnClickTips)
        .Method("OnClickSoundMenu", &UIPauseMenu::OnClickSoundMenu);
}

}  // namespace UI
