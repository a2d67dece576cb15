/*
 * Holds the clip table's one piece of logic, the random pick of a click sound, and registers the
 * clips with the reflection system under their field names.
 */
#include "Scripts/SoundPath.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Random.h"
#include "Engine/Data/Reflect.h"

ClipRef SoundPath::RandomClick() const {
    // The draw is fixed at 0 to 6 and does not follow the table's size. With 5 clips, 0 to 4
    // return a clip while 5 and 6 return null, so callers must cope with null.
    int i = engine::Random::Range(0, 7);
    return i < static_cast<int>(IconNormal.size()) ? IconNormal[i] : nullptr;
}

// A clip added to the class needs its own entry here to be registered.
ENGINE_REFLECT(SoundPath) {
    type.Base<MonoSingletonBase>()
        .Field("IconNormal", &SoundPath::IconNormal)
        .Field("IconBig", &SoundPath::IconBig)
        .Field("IconSmall", &SoundPath::IconSmall)
        .Field("LoadIn", &SoundPath::LoadIn)
        .Field("LoadEnd", &SoundPath::LoadEnd)
        .Field("Logo", &SoundPath::Logo)
        .Field("LevelDefeat", &SoundPath::LevelDefeat)
        .Field("LevelBegin", &SoundPath::LevelBegin)
        .Field("SunSkill", &SoundPath::SunSkill)
        .Field("Jump1", &SoundPath::Jump1)
        .Field("Jump2", &SoundPath::Jump2)
        .Field("UnPossess", &SoundPath::UnPossess)
        .Field("Possess", &SoundPath::Possess)
        .Field("ClothesSunGain", &SoundPath::ClothesSunGain)
        .Field("ClothesMove", &SoundPath::ClothesMove)
        .Field("ClothesBeginMove", &SoundPath::ClothesBeginMove)
        .Field("ClothesEndMove", &SoundPath::ClothesEndMove)
        .Field("ClothesComplete", &SoundPath::ClothesComplete)
        .Field("LevelWin", &SoundPath::LevelWin)
        .Field("SunPower", &SoundPath::SunPower);
}
