#pragma once
// The built-in material effects (one function per shader name; see EffectTable.cpp).

#include "Engine/Render/Effects/Effect.h"

namespace engine {

void BuildDissolve(const EffectInput& in, MeshBatch& out);
void BuildRectHole(const EffectInput& in, MeshBatch& out);
void BuildCircleHole(const EffectInput& in, MeshBatch& out);
void BuildEnergyGauge(const EffectInput& in, MeshBatch& out);
void BuildClothSway(const EffectInput& in, MeshBatch& out);
void BuildAdditive(const EffectInput& in, MeshBatch& out);

}  // namespace engine
