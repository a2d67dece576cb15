#pragma once
// Air_Con: an air-conditioner prop with a skeletal animation. It idles ("Idle"), a working
// unit turns its fan ("Idle_Rotate"), and every `elfShowFrequency` seconds it winks
// ("Wink", on track 1) with the chance `elfShowProbablility`.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

class Air_Con : public engine::Component {
public:
    /// Seconds between wink chances.
    float elfShowFrequency = 0;
    /// Chance of a wink at each chance, 0 to 1.
    float elfShowProbablility = 0;
    /// A working unit turns its fan.
    bool notBroken = true;

    /// Plays "Idle_Rotate" on track 0, looped.
    void RegularRotate();
    /// Plays "Wink" on track 1, once.
    void ElfShow();

    void Start() override;
    void Update() override;

private:
    friend struct Air_ConReflection;
    engine::Ref<engine::SkeletonAnimation> sAnim;
    float timer = 0;
};
