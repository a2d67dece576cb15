#pragma once
// One generated picture: its image and, where it matters, its sprite settings.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

/// Sprite settings written to "<name>.meta.json". The pivot is a fraction of the image
/// size measured from the bottom-left corner; the 9-slice border is in pixels, in the
/// order left, bottom, right, top.
struct Meta {
    V2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    int border[4] = {0, 0, 0, 0};
    /// Tileable textures ask for "wrap": "repeat" so scrolling texture offsets wrap.
    bool repeat = false;
    /// Strips that tile along x only ask for "wrap": "repeatX" (no bleeding at the top and
    /// bottom edges).
    bool repeatAcross = false;
};

struct Sprite {
    Canvas image;
    std::optional<Meta> meta;
    /// When set, the job writes this text as "<name>.json" instead of a picture.
    std::optional<std::string> json;
};

/// A named sprite maker. The name is the resource path without extension, relative to
/// the Resources folder ("Sprites/UI/panel").
struct Job {
    std::string name;
    std::function<Sprite()> make;
};
using JobList = std::vector<Job>;

/// Meta with the pivot given as a pixel position from the top-left corner.
Meta pivotAtPixel(const Canvas& c, V2 px, float pixelsPerUnit = 100);
/// Meta for a 9-slice sprite with the same border on all sides.
Meta nineSlice(int border, float pixelsPerUnit = 100);
Meta nineSlice(int left, int bottom, int right, int top, float pixelsPerUnit = 100);
/// The same meta, marked as a repeating (tileable) texture.
Meta repeating(Meta m);
/// The same meta, marked as a texture that repeats along x only.
Meta repeatingAcross(Meta m);
/// JSON text of a meta.
std::string metaJson(const Meta& m);

// Each art family adds its makers to the list.
void addUiKit(JobList& jobs);
void addUiIcons(JobList& jobs);
void addUiHud(JobList& jobs);
void addUiScreens(JobList& jobs);
void addLevelSelect(JobList& jobs);
void addLevelPictures(JobList& jobs);
void addElves(JobList& jobs);
void addWorld(JobList& jobs);
void addClothes(JobList& jobs);
void addFx(JobList& jobs);
void addLiving(JobList& jobs);

}  // namespace artgen
