#pragma once
// The window the boot shows when the game cannot start (the level table is missing or
// broken): the reason, and a button that quits.

#include <string>

#include "Engine/Core/Ref.h"
#include "Scripts/UI/UIBase.h"

namespace engine {
class Text;
}

namespace UI {

class UIBootError : public UIBase {
public:
    engine::Ref<engine::Text> Message;

    /// Shows `text` as the reason.
    void SetMessage(const std::string& text);
    /// Plays the click and quits the game.
    void OnQuitClick();
};

}  // namespace UI
