#pragma once
// The table of sound-effect clips the game plays by field name, set on the boot scene.

#include <memory>
#include <vector>

#include "Scripts/Utils/MonoSingleton.h"

namespace engine {
class AudioClip;
}

using ClipRef = std::shared_ptr<engine::AudioClip>;

class SoundPath : public MonoSingleton<SoundPath> {
public:
    std::vector<ClipRef> IconNormal;  // at least 7: button clicks
    ClipRef IconBig;
    ClipRef IconSmall;
    ClipRef LoadIn;
    ClipRef LoadEnd;
    ClipRef Logo;
    std::vector<ClipRef> LevelDefeat;  // at least 4
    ClipRef LevelBegin;
    ClipRef SunSkill;
    ClipRef Jump1;
    ClipRef Jump2;
    ClipRef UnPossess;
    ClipRef Possess;
    ClipRef ClothesSunGain;
    std::vector<ClipRef> ClothesMove;  // at least 4
    ClipRef ClothesBeginMove;
    ClipRef ClothesEndMove;
    ClipRef ClothesComplete;
    ClipRef LevelWin;
    ClipRef SunPower;

    /// One of IconNormal[0..6] at random: the click every button plays. None when the
    /// table is short (a configuration fault of the scene).
    ClipRef RandomClick() const;
};
