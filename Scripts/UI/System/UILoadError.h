#pragma once
// The window shown when a scene could not be loaded: the reason, and a button back to
// where the player can choose again (the level select, or the main menu from a level).

#include <string>

#include "Engine/Core/Ref.h"
#include "Scripts/UI/UIBase.h"

namespace engine {
class Text;
}

namespace UI {

class UILoadError : public UIBase {
public:
    engine::Ref<engine::Text> Message;

    /// Shows `text` as the reason.
    void SetMessage(const std::string& text);
    /// Closes the window; from a level, loads the boot scene (main menu) as well.
    void OnBackClick();
};

}  // namespace UI
