/*
 * Shows the stored music and effects settings and writes changes back through Config as they
 * happen. OnEnable fills the controls, the four handlers store a value and set changed, and
 * OnDisable saves the preference store if that flag is set.
 */
#include "Scripts/UI/System/UISoundMenu.h"

#include "Engine/Data/Preferences.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Config.h"

namespace UI {

void UISoundMenu::OnEnable() {
    ShowVolume(MusicBar, Config::MusicVolume());
    ShowVolume(SoundBar, Config::SoundVolume());
    ShowSwitch(MusicTog, Config::MusicOn());
    ShowSwitch(SoundTog, Config::SoundOn());
    // Cleared after the controls are filled, so nothing that happens during filling counts as the
    // player's change.
    changed = false;
}

void UISoundMenu::OnDisable() {
    // Opening and closing the panel untouched writes nothing.
    if (!changed) return;
    changed = false;
    engine::PlayerPrefs::Save();
}

void UISoundMenu::OnMusicToggleChange(bool v) {
    Config::SetMusicOn(v);
    changed = true;
}

void UISoundMenu::OnSoundToggleChange(bool v) {
    Config::SetSoundOn(v);
    changed = true;
}

void UISoundMenu::OnMusicBarChange(float v) {
    Config::SetMusicVolume(VolumeFromBar(v));
    changed = true;
}

void UISoundMenu::OnSoundBarChange(float v) {
    Config::SetSoundVolume(VolumeFromBar(v));
    // Played after the new volume is stored, so the sample comes after the change it demonstrates.
    // False selects the effects channel; the settings window passes true for dialogue.
    sample_.Play(false);
    changed = true;
}

struct UISoundMenuReflection {
    static void Register(engine::TypeBuilder<UISoundMenu>& type) {
        type.Base<engine::Component>()
            .Field("MusicBar", &UISoundMenu::MusicBar)
            .Field("SoundBar", &UISoundMenu::SoundBar)
            .Field("MusicTog", &UISoundMenu::MusicTog)
            .Field("SoundTog", &UISoundMenu::SoundTog)
            .State("changed", &UISoundMenu::changed)
            .Method("OnMusicToggleChange", &UISoundMenu::OnMusicToggleChange)
            .Method("OnSoundToggleChange", &UISoundMenu::OnSoundToggleChange)
            .Method("OnMusicBarChange", &UISoundMenu::OnMusicBarChange)
            .Method("OnSoundBarChange", &UISoundMenu::OnSoundBarChange);
    }
};

ENGINE_REFLECT(UISoundMenu) {
    UISoundMenuReflection::Register(type);
}

}  // namespace UI
