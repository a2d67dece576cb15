#pragma once
// PlayArea: the part of the screen that the HUD leaves clear, for the camera to frame the
// level into. It sits on the HUD's canvas; every direct child is a HUD element, shown or
// not (buttons that appear during play count from the start), taken as the box around its
// whole subtree grown by `margin`. Children listed in `exclude` (a passing notice) do not
// count.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace UI {

/// The largest rectangle inside `screen` that meets none of `obstacles`, chosen for a view
/// of `aspect` (width / height): among those that show such a view at least nine tenths as
/// large as the best one, the one nearest the screen's middle (then the larger). Aspect 0
/// measures by area. The whole screen when nothing is in the way.
engine::Rect LargestClearRect(engine::Rect screen, const std::vector<engine::Rect>& obstacles,
                              float aspect);

class PlayArea : public engine::Component {
public:
    /// Clear space kept around each HUD element, in canvas units.
    float margin = 12;
    /// HUD children that may cover the play area for a moment.
    std::vector<engine::Ref<engine::GameObject>> exclude;

    struct Element {
        engine::Ref<engine::GameObject> object;
        engine::Rect screenRect;  // pixels, margin included
    };
    /// The HUD's elements on the screen as it is now.
    std::vector<Element> Elements() const;
    /// The clear rectangle (pixels) of the screen's safe area for a view of `aspect`. Kept
    /// until the screen size or safe area, the aspect or the number of HUD elements
    /// changes, so the camera asks every frame for free and a HUD animation (a portrait
    /// growing) never shifts the level.
    engine::Rect ClearRect(float aspect) const;

private:
    struct Cached {
        int width = 0, height = 0, children = -1;
        float aspect = -1;
        engine::Rect safe;
        engine::Rect rect;
    };
    mutable Cached cached_;
};

}  // namespace UI
