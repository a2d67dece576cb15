#pragma once
// The settings window: a switch and a volume slider for each of the four audio channels.
// Every change applies at once (store and sound manager); confirming saves the store.
// While the sound or dialogue slider moves, a short sample plays on that channel.

#include "Engine/Core/Ref.h"
#include "Scripts/UI/System/AudioSettingsControls.h"
#include "Scripts/UI/UIBase.h"

namespace engine {
class Slider;
class Toggle;
}  // namespace engine

namespace UI {

class UISystemConfig : public UIBase {
public:
    engine::Ref<engine::Slider> MusicBar;
    engine::Ref<engine::Slider> SoundBar;
    engine::Ref<engine::Slider> DialogueBar;
    engine::Ref<engine::Slider> AmbientBar;
    engine::Ref<engine::Toggle> MusicTog;
    engine::Ref<engine::Toggle> SoundTog;
    engine::Ref<engine::Toggle> DialougTog;
    engine::Ref<engine::Toggle> AmbientTog;

    /// Real seconds between two samples while a slider is dragged.
    static constexpr float kSampleInterval = VolumeSample::kInterval;

    void OnMusicToggleChange(bool v);
    void OnSoundToggleChange(bool v);
    void OnDialogueToggleChange(bool v);
    void OnAmbientToggleChange(bool v);
    /// Volumes are whole numbers: v is cut towards zero (37.9 stores 37).
    void OnMusicBarChange(float v);
    void OnSoundBarChange(float v);
    void OnDialogueBarChange(float v);
    void OnAmbientBarChange(float v);

    /// Saves the preference store, then closes with the click and the result Yes.
    void OnYesClick() override;

protected:
    void OnEnable() override;

private:
    VolumeSample sample_;
};

}  // namespace UI
