#pragma once
// The pause flag together with the global time scale: the two always change together.

#include "Scripts/Utils/MonoSingleton.h"

namespace Manager {

class PauseManager : public MonoSingleton<PauseManager> {
public:
    /// True while a result window or the pause menu holds the game.
    bool isPaused = false;

    /// Sets isPaused, then stops game time (time scale 0).
    void PauseGame();
    /// Clears isPaused, then runs game time at scale 1.
    void UnPauseGame();
};

}  // namespace Manager
