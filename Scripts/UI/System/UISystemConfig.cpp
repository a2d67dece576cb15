#include "Scripts/UI/System/UISystemConfig.h"

#include "Engine/Core/Time.h"
#include "Engine/Data/Preferences.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Config.h"
#include "Scripts/Manager/SoundManager.h"

namespace UI {

void UISystemConfig::OnEnable() {
    // Shown without firing the change handlers: opening the window changes nothing.
    auto slide = [](const engine::Ref<engine::Slider>& bar, int value) {
        if (engine::Slider* s = bar.Get()) s->SetValueWithoutNotify(static_cast<float>(value));
    };
    slide(MusicBar, Config::MusicVolume());
    slide(SoundBar, Config::SoundVolume());
    slide(DialogueBar, Config::DialogueVolume());
    slide(AmbientBar, Config::AmbientVolume());
    auto flip = [](const engine::Ref<engine::Toggle>& tog, bool on) {
        if (engine::Toggle* t = tog.Get()) t->SetIsOnWithoutNotify(on);
    };
    flip(MusicTog, Config::MusicOn());
    flip(SoundTog, Config::SoundOn());
    flip(DialougTog, Config::DialogueOn());
    flip(AmbientTog, Config::AmbientOn());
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
    Config::SetMusicVolume(static_cast<int>(v));
}
void UISystemConfig::OnSoundBarChange(float v) {
    Config::SetSoundVolume(static_cast<int>(v));
    PlaySample(false);
}
void UISystemConfig::OnDialogueBarChange(float v) {
    Config::SetDialogueVolume(static_cast<int>(v));
    PlaySample(true);
}
void UISystemConfig::OnAmbientBarChange(float v) {
    Config::SetAmbientVolume(static_cast<int>(v));
}

void UISystemConfig::PlaySample(bool dialogue) {
    // Real time: the window also works while the game is paused.
    double now = engine::Time::unscaledTime();
    double& last = dialogue ? lastDialogueSample_ : lastSoundSample_;
    if (now - last < kSampleInterval) return;
    last = now;
    auto* sound = Manager::SoundManager::Instance();
    if (!sound) return;
    if (dialogue)
        sound->PlayDialogueByName("Sample_Dialogue");
    else
        sound->PlaySoundByName("Sample_Sound");
}

void UISystemConfig::OnYesClick() {
    engine::PlayerPrefs::Save();
    UIBase::OnYesClick();
}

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
