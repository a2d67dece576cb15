/*
 * Connects the settings window's controls to Config for music, sound, dialogue and ambient audio.
 * OnEnable copies the stored values into the controls, and the handlers pass changes straight on,
 * so no edits are held here waiting for confirmation. OnYesClick adds the save of the store; the
 * inherited No and close buttons skip that save but do not undo what was set.
 */
#include "Scripts/UI/System/UISystemConfig.h"

#include "Engine/Data/Preferences.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Config.h"

namespace UI {

void UISystemConfig::OnEnable() {
    // Shown without firing the change handlers: opening the window changes nothing.
    ShowVolume(MusicBar, Config::MusicVolume());
    ShowVolume(SoundBar, Config::SoundVolume());
    ShowVolume(DialogueBar, Config::DialogueVolume());
    ShowVolume(AmbientBar, Config::AmbientVolume());
    ShowSwitch(MusicTog, Config::MusicOn());
    ShowSwitch(SoundTog, Config::SoundOn());
    ShowSwitch(DialougTog, Config::DialogueOn());
    ShowSwitch(AmbientTog, Config::AmbientOn());
}

void UISystemConfig::OnMusicToggleChange(bool v) {
    Config::SetMusicOn(v);
}
void UISystemConfig::OnSoundToggleChange(bool v) {
    Config::SetSoundOn(v);
}
void UISystemConfig::OnDialogueToggleChange(bool v) {
    Config::SetDialogueOn(v);
}
void UISystemConfig::OnAmbientToggleChange(bool v) {
    Config::SetAmbientOn(v);
}

void UISystemConfig::OnMusicBarChange(float v) {
    // The music and ambient sliders store their value without a sample, unlike sound and dialogue.
    Config::SetMusicVolume(VolumeFromBar(v));
}
void UISystemConfig::OnSoundBarChange(float v) {
    Config::SetSoundVolume(VolumeFromBar(v));
    // Follows the store call, so the new volume is set before the sample is requested.
    sample_.Play(false);
}
void UISystemConfig::OnDialogueBarChange(float v) {
    Config::SetDialogueVolume(VolumeFromBar(v));
    // True selects the dialogue channel. The same sample_ object serves the sound slider too.
    sample_.Play(true);
}
void UISystemConfig::OnAmbientBarChange(float v) {
    Config::SetAmbientVolume(VolumeFromBar(v));
}

void UISystemConfig::OnYesClick() {
    // Saved before the base call, because that call closes the window and runs the listeners,
    // which then find the store already saved.
    engine::PlayerPrefs::Save();
    UIBase::OnYesClick();
}

// OnYesClick is registered by UIBase. It is virtual, so a call through the base's member pointer
// still reaches the override here.
ENGINE_REFLECT(UISystemConfig) {
    type.Base<UIBase>()
        .Field("MusicBar", &UISystemConfig::MusicBar)
        .Field("SoundBar", &UISystemConfig::SoundBar)
        .Field("DialogueBar", &UISystemConfig::DialogueBar)
        .Field("AmbientBar", &UISystemConfig::AmbientBar)
        .Field("MusicTog", &UISystemConfig::MusicTog)
        .Field("SoundTog", &UISystemConfig::SoundTog)
        .Field("DialougTog", &UISystemConfig::DialougTog)
        .Field("AmbientTog", &UISystemConfig::AmbientTog)
        .Method("OnMusicToggleChange", &UISystemConfig::OnMusicToggleChange)
        .Method("OnSoundToggleChange", &UISystemConfig::OnSoundToggleChange)
        .Method("OnDialogueToggleChange", &UISystemConfig::OnDialogueToggleChange)
        .Method("OnAmbientToggleChange", &UISystemConfig::OnAmbientToggleChange)
        .Method("OnMusicBarChange", &UISystemConfig::OnMusicBarChange)
        .Method("OnSoundBarChange", &UISystemConfig::OnSoundBarChange)
        .Method("OnDialogueBarChange", &UISystemConfig::OnDialogueBarChange)
        .Method("OnAmbientBarChange", &UISystemConfig::OnAmbientBarChange);
}

}  // namespace UI
