#pragma once
// The layout check: what a player would find wrong with the UI as it is laid out now, at
// the current screen size. Run by the harness's `layout` command at every screen shape the
// game supports, so a layout that holds at one size and breaks at another is caught.
//
// Interactive elements are the raycast targets of controls (selectables, sticks and other
// pointer handlers) that do not cover the whole screen; full-screen catchers (window
// backgrounds, the dialogue panel) take every tap by design and are left out.

#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace engine {

class GameObject;

struct LayoutRules {
    /// The smallest readable text, in pixels on a screen whose shorter side is 600 pixels;
    /// larger screens scale it with their shorter side.
    float minTextPixelsAt600 = 14;
    /// The least contrast ratio (1 to 21) of a text against the picture behind it.
    float minContrast = 4.5f;
    /// Overlaps narrower than this (pixels) are rounding, not faults.
    float tolerance = 1;
};

/// One interactive element as laid out now.
struct InteractiveElement {
    const GameObject* object = nullptr;
    Rect screenRect;  // pixels, origin bottom-left
    const void* rootCanvas = nullptr;
    size_t drawIndex = 0;  // its place in the UI's draw order
};

/// The smallest text allowed on a screen of this size, in pixels.
float MinTextPixels(const LayoutRules& rules, Vector2 screen);
/// Screen rectangle (pixels) of a UI element, through its canvas' camera when in the world.
Rect ScreenRectOf(const GameObject& uiObject);
/// Every interactive element that draws now, in draw order.
std::vector<InteractiveElement> InteractiveElements();
/// The faults of the UI now, one line each naming the element: an interactive element not
/// wholly on the screen (its safe area), two interactive elements of one canvas overlapping (or one
/// over a picture or label of its canvas that is not its own and not behind it), a text that does
/// not fit its box, is cut by the screen's edge, is smaller than the minimum or too faint on the
/// picture behind it.
std::vector<std::string> CheckLayout(const LayoutRules& rules = {});

}  // namespace engine
