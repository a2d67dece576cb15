#pragma once
// The built-in material effects (one function per shader name; see EffectTable.cpp).

#include "Engine/Render/Effects/Effect.h"

namespace engine {

void BuildDissolve(const EffectInput& in, std::vector<Mesh>& out);
void BuildRectHole(const EffectInput& in, std::vector<Mesh>& out);
void BuildCircleHole(const EffectInput& in, std::vector<Mesh>& out);
void BuildEnergyGauge(const EffectInput& in, std::vector<Mesh>& out);
void BuildClothSway(const EffectInput& in, std::vector<Mesh>& out);
void BuildAdditive(const EffectInput& in, std::vector<Mesh>& out);

}  // namespace engine
