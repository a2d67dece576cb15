#pragma once
// The pause menu: the level's number, back to the game, back to the main menu.

#include "Engine/Core/Ref.h"
#include "Scripts/UI/UIBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace UI {

class UIPauseMenu : public UIBase {
public:
    engine::Ref<engine::Text> TextId;  // "0 - 3"
    engine::Ref<engine::Image> Tips;   // template picture; not changed by code

    /// Click, resume the game, close with the click (two clicks in all).
    void BackToGame();
    /// Resume the game, click, load the boot scene, close with the click.
    void BackToMainMenu();
    /// Each plays one click; what they show is template data.
    void OnClickTips();
    void OnClickSoundMenu();

protected:
    void Start() override;

private:
    friend struct UIPauseMenuReflection;
    /// Back to the game or the main menu was chosen (taps in one frame count once).
    bool hasChosen = false;
};

}  // namespace UI
