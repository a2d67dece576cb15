/*
 * Moves audio settings between stored values and their controls, and limits how often a sample
 * plays while a slider is dragged.
 */
#include "Scripts/UI/System/AudioSettingsControls.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Scripts/Manager/SoundManager.h"

namespace UI {

void ShowVolume(const engine::Ref<engine::Slider>& bar, int value) {
    if (engine::Slider* s = bar.Get()) s->SetValueWithoutNotify(static_cast<float>(value));
}

void ShowSwitch(const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
}

int VolumeFromBar(float v) {
    return static_cast<int>(v);
}

// Each channel has its own clock, starting far in the past so the first call plays. Calls at 10.0,
// 10.2 and 10.35 play, skip and play.
void VolumeSample::Play(bool dialogue) {
    double now = engine::Time::unscaledTime();
    double& last = dialogue ? lastDialogue_ : lastSound_;
    if (now - last < kInterval) return;
    last = now;
    auto* sound = Manager::SoundManager::Instance();
    if (!sound) return;
    if (dialogue)
        sound->PlayDialogueByName("Sample_Dialogue");
    else
        sound->PlaySoundByName("Sample_Sound");
}

}  // namespace UI
