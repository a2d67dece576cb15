#pragma once
// Stands in for a level until the gameplay lands: opens the level start window with the
// level music, and offers pause, win and lose so the level windows and the progression
// can be played through. The level scenes' own gameplay replaces it.

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

namespace UI {

class LevelPlaceholder : public engine::Component {
public:
    /// Pauses the game and opens the pause menu (with a click).
    void Pause();
    /// Wins the level: moves the frontier, plays the win clip, opens the result window.
    void Win();
    /// Loses the level: a defeat clip and the result window's defeat panel.
    void Lose();

protected:
    void Start() override;

private:
    /// Opens the level start window once the loading screen has gone.
    engine::Routine Opening();
    void ShowResult(bool win);
};

}  // namespace UI
