#pragma once
// SunElvesControl: the sun-carrying elf. Standing in the light of another sun charges its
// store; its skill switches on a small sun of its own (a registered sun that dries clothes
// like any other) which drains the store and goes out when the store is empty.

#include <memory>

#include "Engine/Core/Ref.h"
#include "Scripts/Elves/ElvesControl.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class SunBehavior;

class SunElvesControl : public ElvesControl {
public:
    /// The light visual made on the first use of the skill (inspector heading "阳光精灵").
    std::shared_ptr<engine::Prefab> SunPrefab;
    /// The light visual once made; reused by later uses.
    engine::Ref<engine::GameObject> CurLight;
    /// The elf's own sun: shown and registered while the skill runs. Required.
    engine::Ref<SunBehavior> elfSun;
    /// Charge gained per second inside one other sun.
    float SunGainSpeed = 20;
    /// Charge spent per second while the skill runs.
    float SunLoseSpeed = 20;
    /// Capacity of the store.
    float MaxSunSave = 100;
    /// Current charge, 0..MaxSunSave; the level data's value is the charge at the start.
    float curSunSave = 0;

    /// Switches the own sun on (ignored while it is on). Spends no skill use.
    void RunSkill() override;

    /// True when the elf charged during this frame.
    bool gaining() const { return Gaining; }

protected:
    /// Charges in other suns, stops the charging sound, drains while the skill runs.
    void PreCheck() override;
    /// Switches the own sun off (also when possessing begins).
    void EndSkill() override;

private:
    friend struct SunElvesControlReflection;
    float timer = 0;  // kept for the level data; nothing reads it
    bool Gaining = false;
};
