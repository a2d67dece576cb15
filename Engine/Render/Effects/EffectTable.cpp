/*
 * Maps shader names to the functions that build their meshes, by a linear search through a table
 * made on first use.
 */
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Render/Effects/EffectList.h"

namespace engine {

const Effect* FindEffect(std::string_view shader) {
    static const std::vector<Effect> effects = {
        {"Dissolve", BuildDissolve},     {"RectHole", BuildRectHole},
        {"CircleHole", BuildCircleHole}, {"EnergyGauge", BuildEnergyGauge},
        {"ClothSway", BuildClothSway},   {"Additive", BuildAdditive},
    };
    if (shader.empty() || shader == "Default") return nullptr;
    // The table is static, so the returned pointer stays valid after the call.
    for (const Effect& e : effects)
        if (e.shader == shader) return &e;
    Log::Once("shader " + std::string(shader), LogLevel::Warning,
              "Unknown shader \"" + std::string(shader) + "\"; drawing it plainly");
    return nullptr;
}

}  // namespace engine
