#pragma once
// What the settings window and the pause menu's sound panel share: showing the stored
// audio settings on their controls, turning a slider's value into a stored volume, and the
// short sample heard while a sound or dialogue slider moves.

#include "Engine/Core/Ref.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

namespace UI {

/// Shows a stored volume or switch without firing the control's handlers.
void ShowVolume(const engine::Ref<engine::Slider>& bar, int value);
void ShowSwitch(const engine::Ref<engine::Toggle>& toggle, bool on);

/// Volumes are whole numbers: a slider's value is cut towards zero (37.9 is 37).
int VolumeFromBar(float v);

/// Plays the channel's sample while its slider moves, at most once per interval of real
/// time (the panels also work while the game is paused).
class VolumeSample {
public:
    static constexpr float kInterval = 0.3f;
    void Play(bool dialogue);

private:
    double lastSound_ = -1e9;
    double lastDialogue_ = -1e9;
};

}  // namespace UI
