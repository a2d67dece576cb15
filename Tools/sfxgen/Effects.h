#pragma once
// Sound effects and dialogue voices: one render per clip of the game's sound table.

#include <vector>

#include "Catalog.h"

namespace sfxgen {

/// Every clip under "Sound/" and "Dialogue/".
std::vector<Asset> EffectAssets();

}  // namespace sfxgen
