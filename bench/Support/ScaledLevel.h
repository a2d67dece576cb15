#pragma once
// A shipped level made N times as big for the scaling benchmark: its lines, suns, hazards,
// pieces of clothing and ground copied side by side, each copy's names and the paths
// inside it renamed so that every copy is a working playfield of its own. The elves, HUD
// and managers stay single.

#include <string>

namespace bench {

/// The scene text of `sceneJson` with `copies` playfields (1: unchanged), `spacing` world
/// units apart. The walls are dropped so that the elf can walk across.
std::string ScaledLevelScene(const std::string& sceneJson, int copies, float spacing);

/// Pieces of clothing in a scene text (children of "Clothes").
int CountPieces(const std::string& sceneJson);

}  // namespace bench
