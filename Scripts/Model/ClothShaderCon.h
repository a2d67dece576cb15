#pragma once
// ClothShaderCon: the sway settings of a cloth picture. The cloth's material bends the
// picture by its "_WindDirection" value; ClothShaderInfluenceTrigger on the same object
// drives that value with these settings.

#include "Engine/Core/Component.h"

namespace engine {
class Material;
}

class ClothShaderCon : public engine::Component {
public:
    ClothShaderCon();

    /// Factor from the elf's walking speed to the sway value (0 to 1 in the editor).
    float MoveDirection = 0.5f;
    /// Seconds an ease towards a sway value takes.
    float EaseInTime = 0.15f;
    /// Seconds an ease back to the rest value takes.
    float EaseOutTime = 0.15f;
    /// Walking speed (units per second) above which the elf sways the cloth.
    float VelocityThreshold = 1;
    /// Divisor: the cloth's own movement sways it above |VelocityThreshold /
    /// VelocityMovingByWind| units per second.
    float VelocityMovingByWind = 1;
    /// The material property id of "_WindDirection".
    int _moveDirectionInfluenceRate;

    /// Sets "_WindDirection" of `mat` to `rate` at once.
    void InfluenceCloth(float rate, engine::Material& mat) const;
};
