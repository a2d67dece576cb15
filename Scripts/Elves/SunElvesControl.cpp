/*
 * Keeps a store of light that rises in PreCheck while other registered suns cover the elf and
 * falls there while its own sun shines. RunSkill switches the light and the sun on and EndSkill
 * switches them off; PreCheck decides how long the skill lasts, calling EndSkill once the store is
 * empty. The SunManager registry is where the charging suns are found and where the own sun is
 * entered while it shines.
 */
#include "Scripts/Elves/SunElvesControl.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneFormat.h"
#include "Scripts/GameMainData.h"
#include "Scripts/GuideSystem/GuideHook.h"
#include "Scripts/Manager/SunManager.h"
#include "Scripts/Model/Interact/SunBehavior.h"
#include "Scripts/SoundPath.h"

namespace {
ClipRef Clip(ClipRef SoundPath::*which) {
    SoundPath* clips = SoundPath::Instance();
    return clips ? clips->*which : nullptr;
}
}  // namespace

void SunElvesControl::PreCheck() {
    const float dt = engine::Time::deltaTime();
    SunBehavior* own = elfSun.Get();
    engine::AudioSource* source = audioSource.Get();

    // Charging: every other sun that lights the elf adds its share.
    Gaining = false;
    if (SunManager* registry = SunManager::Instance()) {
        const engine::Vector3 p = transform().position();
        for (size_t i = 0; i < registry->Suns.size(); ++i) {
            SunBehavior* sun = registry->Suns[i].Get();
            // The own sun is skipped, or the elf would feed itself: at the default rates it would
            // gain 20 and lose 20 a second, and the skill would not run out.
            if (!sun || sun == own || !sun->OverlapPoint({p.x, p.y})) continue;
            GameMainData& shared = GameMainData::Instance();
            if (shared.GuideCheng() && GuideHook::Exists()) {
                GuideHook::GuideTheStepOf(GuideHook::kCheng);
                // Clearing the flag keeps the next sun or frame from triggering the guide step
                // again.
                shared.SetGuideCheng(false);
            }
            Gaining = true;
            // Runs once per covering sun, so two suns fill the store at 40 a second with the
            // default gain of 20.
            curSunSave += dt * SunGainSpeed;
            if (curSunSave >= MaxSunSave) {
                curSunSave = MaxSunSave;
                StopSound();
            } else if (source && !source->clip && !source->isPlaying()) {
                // Started once and left to play out: restarting it every frame would pile
                // dozens of copies of the hum on top of each other.
                PlaySound(Clip(&SoundPath::SunPower));
            }
        }
    }
    if (!Gaining && source && source->clip) StopSound();

    // Draining while the own sun shines.
    if (isDoingSkill && own) {
        curSunSave -= dt * SunLoseSpeed;
        // Charging has already been added this frame, so one other sun offsets the drain at equal
        // rates. Without one, a full store of 100 lasts five seconds at 20 a second, and a skill
        // begun on an empty store ends at the next PreCheck.
        if (curSunSave <= 0) {
            curSunSave = 0;
            EndSkill();
        }
    }
}

void SunElvesControl::RunSkill() {
    if (isDoingSkill) return;
    PlaySound(Clip(&SoundPath::SunSkill));
    SetState(ElvesState::Skill);
    isDoingSkill = true;
    if (engine::GameObject* light = CurLight.Get()) {
        light->SetActive(true);
    } else if (SunPrefab) {
        // EndSkill only hides this object, so later uses find it in CurLight and take the branch
        // above.
        CurLight = engine::Instantiate(*SunPrefab, &transform());
    } else {
        engine::Log::Error("SunElvesControl '" + gameObject().Path() +
                           "': field 'SunPrefab' is not set; the skill shows no light");
    }
    SunBehavior* own = elfSun.Get();
    if (!own) {
        engine::Log::Error("SunElvesControl '" + gameObject().Path() +
                           "': field 'elfSun' is not set; the skill lights nothing");
        return;
    }
    own->gameObject().SetActive(true);
    if (SunManager* registry = SunManager::Instance()) registry->AddSun(own);
}

void SunElvesControl::EndSkill() {
    // Cleared before SetState, so listeners to OnChangeState already find the skill over.
    isDoingSkill = false;
    SetState(ElvesState::Idle);
    if (engine::GameObject* light = CurLight.Get()) light->SetActive(false);
    SunBehavior* own = elfSun.Get();
    if (!own) return;
    own->gameObject().SetActive(false);
    if (SunManager* registry = SunManager::Instance()) registry->RemoveSun(own);
}

struct SunElvesControlReflection {
    static void Register(engine::TypeBuilder<SunElvesControl>& type) {
        using S = SunElvesControl;
        type.Base<ElvesControl>()
            .Field("SunPrefab", &S::SunPrefab)
            .Field("CurLight", &S::CurLight)
            .Field("elfSun", &S::elfSun)
            .Field("SunGainSpeed", &S::SunGainSpeed)
            .Field("SunLoseSpeed", &S::SunLoseSpeed)
            .Field("MaxSunSave", &S::MaxSunSave)
            .Field("curSunSave", &S::curSunSave)
            .State("timer", &S::timer)
            .State("Gaining", &S::Gaining);
    }
};

ENGINE_REFLECT(SunElvesControl) {
    SunElvesControlReflection::Register(type);
}
