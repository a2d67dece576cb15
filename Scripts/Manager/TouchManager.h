#pragma once
// TouchManager: shows "fx_touch" where the player touches the screen. A touch always gets
// the effect (only the first touch is looked at, once per frame); a mouse click gets it
// only while the game is paused. A click that the platform made up from a touch is skipped,
// so a tap during the pause shows one effect, not two.

#include "Scripts/Utils/MonoSingleton.h"

namespace Manager {

class TouchManager : public MonoSingleton<TouchManager> {
public:
    void Update() override;
};

}  // namespace Manager
