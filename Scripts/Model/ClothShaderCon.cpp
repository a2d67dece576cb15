/*
 * Holds the sway settings and writes a sway value to a material, using a property id looked up
 * once at construction.
 */
#include "Scripts/Model/ClothShaderCon.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"

ClothShaderCon::ClothShaderCon()
    : _moveDirectionInfluenceRate(engine::Material::PropertyToID("_WindDirection")) {}

void ClothShaderCon::InfluenceCloth(float rate, engine::Material& mat) const {
    // The value is passed on without clamping, so keeping it in a sensible range is up to the
    // caller.
    mat.SetFloat(_moveDirectionInfluenceRate, rate);
}

ENGINE_REFLECT(ClothShaderCon) {
    using C = ClothShaderCon;
    type.Field("MoveDirection", &C::MoveDirection)
        .Field("EaseInTime", &C::EaseInTime)
        .Field("EaseOutTime", &C::EaseOutTime)
        .Field("VelocityThreshold", &C::VelocityThreshold)
        .Field("VelocityMovingByWind", &C::VelocityMovingByWind)
        .State("_moveDirectionInfluenceRate", &C::_moveDirectionInfluenceRate);
}
