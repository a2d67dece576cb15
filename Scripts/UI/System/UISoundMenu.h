#pragma once
// The pause menu's sound panel: the music and effects switches and volumes. It writes the
// same settings as the settings window (through Config, so each shows the other's
// changes) and plays the same sample while the effects slider moves. The panel has no
// confirm button, so a change is saved when the panel closes.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Scripts/UI/System/AudioSettingsControls.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

namespace UI {

class UISoundMenu : public engine::Component {
public:
    engine::Ref<engine::Slider> MusicBar;
    engine::Ref<engine::Slider> SoundBar;
    engine::Ref<engine::Toggle> MusicTog;
    engine::Ref<engine::Toggle> SoundTog;

    void OnMusicToggleChange(bool v);
    void OnSoundToggleChange(bool v);
    void OnMusicBarChange(float v);
    void OnSoundBarChange(float v);

    /// Shows the stored settings each time the panel opens.
    void OnEnable() override;
    /// Saves the preference store if anything changed while the panel was open.
    void OnDisable() override;

private:
    friend struct UISoundMenuReflection;
    bool changed = false;
    VolumeSample sample_;
};

}  // namespace UI
