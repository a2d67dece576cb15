#pragma once
// Whole landscapes in a 1920 x 1080 design space: the screen backgrounds and, rendered
// small, the level pictures and chapter buttons.

#include <cstdint>
#include <vector>

#include "ElfFigure.h"
#include "Scenery.h"

namespace artgen {

enum class Theme { Meadow, Riverside, Rooftop };

struct SceneLine {
    V2 a, b;
    float sag = 40;
    float k = 1.4f;
    std::vector<Hang> items;
    bool poles = true;
};

struct SceneElf {
    ElfKind kind;
    V2 feet;
    float k = 1.6f;
    ElfFace face = ElfFace::Open;
};

struct SceneLayout {
    Theme theme = Theme::Meadow;
    SkyMood mood = SkyMood::Day;
    V2 sun{320, 240};
    float sunR = 110;
    bool sunFace = true;
    std::vector<std::pair<V2, float>> clouds;  ///< Centre and width of each cloud.
    std::vector<SceneLine> lines;
    std::vector<SceneElf> elves;
    float groundY = 870;  ///< Where the foreground ground starts.
    bool house = true;
    bool trees = true;
    bool fence = false;
    bool path = false;
    bool bunting = false;
    uint32_t seed = 1;
};

/// Draws the scene into the 1920 x 1080 design box of the painter.
void drawScene(Painter& p, const SceneLayout& s);
/// The picture of a level (chapter 0: meadow, 1: riverside, 2: rooftops).
SceneLayout levelSceneLayout(int chapter, int level);
/// The picture on a chapter's button.
SceneLayout chapterSceneLayout(int chapter);
/// Where the design box lands on a w x h canvas rendered with `zoom` and `focus`: pixels
/// per design unit and the pixel of design (0, 0) (painters drawing over the scene use it).
struct SceneView {
    float scale;
    V2 offset;
};
SceneView sceneView(int w, int h, float zoom = 1, V2 focus = {960, 540});
/// Renders a scene to fill a w x h canvas, magnified by `zoom` around `focus` (design
/// units) but never showing anything outside the 1920 x 1080 design box.
Canvas renderScene(const SceneLayout& layout, int w, int h, float zoom = 1, V2 focus = {960, 540});

/// Washes the whole design box with a colour (mood unifying overlay).
void washScene(Painter& p, Rgba c);

}  // namespace artgen
