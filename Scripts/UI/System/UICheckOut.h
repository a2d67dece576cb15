#pragma once
// The result window: the win or the defeat panel, with restart and next level.

#include "Engine/Core/Ref.h"
#include "Scripts/UI/UIBase.h"

namespace UI {

class UICheckOut : public UIBase {
public:
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> defeatPanel;

    /// Shows the win panel (true) or the defeat panel (false).
    void SetResult(bool win);
    /// Resumes the game, reloads the current level, closes with the click.
    void Restart();
    /// Resumes the game, goes on to the next level (or the ending), closes with the click.
    void NextLevel();

private:
    friend struct UICheckOutReflection;
    /// A restart or next level was chosen: two taps in one frame (two fingers, a key and
    /// a tap) must not load twice or advance two levels.
    bool hasChosen = false;
};

}  // namespace UI
