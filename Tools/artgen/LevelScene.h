#pragma once
// Reads a level scene file (Assets/Scenes/Level_C_L.json) into what a picture of it needs:
// the ground, the lines with their laundry, the suns and their light, the mud and the
// elves where they start, and the world position of any object by its path.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Clothes.h"
#include "ElfFigure.h"
#include "Math2D.h"

namespace artgen {

struct LevelPiece {
    ClothKind kind;
    V2 centre;  ///< World units.
};

struct LevelLine {
    std::vector<V2> points;  ///< Control points, world units.
    bool poles = true;
    std::vector<LevelPiece> pieces;
};

struct LevelSun {
    V2 top;  ///< The disc; the light reaches down from it.
    float width = 3, bottom = -3;
    bool visible = true;
};

struct LevelElf {
    ElfKind kind;
    V2 feet;
};

struct LevelScene {
    int chapter = 0, level = 0;
    V2 camera{0, 0};
    float viewHalfHeight = 5.4f;
    float groundTop = -3.66f;
    std::vector<LevelLine> lines;
    std::vector<LevelSun> suns;
    std::vector<std::pair<float, float>> mud;  ///< Centre x and width.
    std::vector<std::pair<V2, V2>> ledges;     ///< Raised ground: centre and size.
    std::vector<LevelElf> elves;
    std::map<std::string, V2> positions;  ///< World position of every object by path.
};

/// Reads the scene; on failure, nullopt and a one-line reason in `error`.
std::optional<LevelScene> readLevelScene(const std::string& file, std::string& error);

}  // namespace artgen
