/*
 * Drives two animation tracks: track 0 holds the looping idle that Start chooses, and track 1
 * carries the winks that Update's timer lets through by chance.
 */
#include "Scripts/FX/Air_Con.h"

#include "Engine/Anim/AnimationState.h"
#include "Engine/Anim/SkeletonAnimation.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"

void Air_Con::Start() {
    sAnim = GetComponent<engine::SkeletonAnimation>();
    if (engine::SkeletonAnimation* anim = sAnim.Get())
        anim->AnimationState().SetAnimation(0, "Idle", true);
    // Takes the place of the plain idle, being set on the same track.
    if (notBroken) RegularRotate();
}

void Air_Con::RegularRotate() {
    if (engine::SkeletonAnimation* anim = sAnim.Get())
        anim->AnimationState().SetAnimation(0, "Idle_Rotate", true);
}

void Air_Con::ElfShow() {
    if (engine::SkeletonAnimation* anim = sAnim.Get())
        anim->AnimationState().SetAnimation(1, "Wink", false);
}

void Air_Con::Update() {
    if (timer < elfShowFrequency) {
        timer += engine::Time::deltaTime();
        return;
    }
    // The timer restarts whether or not the roll succeeds. With a frequency of 5 and a probability
    // of 0.25, a wink comes about every 20 seconds on average.
    if (engine::Random::value() <= elfShowProbablility) ElfShow();
    timer = 0;
}

struct Air_ConReflection {
    static void Register(engine::TypeBuilder<Air_Con>& type) {
        using A = Air_Con;
        type.Field("elfShowFrequency", &A::elfShowFrequency)
            .Field("elfShowProbablility", &A::elfShowProbablility)
            .Field("notBroken", &A::notBroken)
            .State("sAnim", &A::sAnim)
            .State("timer", &A::timer)
            .Method("RegularRotate", &A::RegularRotate)
            .Method("ElfShow", &A::ElfShow);
    }
};

ENGINE_REFLECT(Air_Con) {
    Air_ConReflection::Register(type);
}
