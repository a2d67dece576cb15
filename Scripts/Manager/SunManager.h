#pragma once
// SunManager: the level's registry of suns. It collects the suns placed directly under it
// when it wakes; AddSun / RemoveSun queue changes that take effect at its next Update, so
// the per-frame walks over `Suns` never see the list change under them.

#include <vector>

#include "Engine/Core/Ref.h"
#include "Scripts/Utils/MonoSingleton.h"

class SunBehavior;

class SunManager : public MonoSingleton<SunManager> {
public:
    /// The registered suns in registration order (collected ones first). Read only.
    std::vector<engine::Ref<SunBehavior>> Suns;
    /// Waiting to be registered at the next Update.
    std::vector<engine::Ref<SunBehavior>> needToAdd;
    /// Waiting to be removed at the next Update.
    std::vector<engine::Ref<SunBehavior>> needToRemove;

    /// Queues `sun` for registration unless registered or queued already.
    void AddSun(SunBehavior* sun);
    /// Queues `sun` for removal if registered and not queued already. A sun only waiting
    /// to be added is not affected.
    void RemoveSun(SunBehavior* sun);

    /// Belongs to its level: clears `global` before the singleton base registers it.
    void Awake() override;
    void Update() override;

protected:
    void OnStart() override;

private:
    void GetLevelSuns();
};
