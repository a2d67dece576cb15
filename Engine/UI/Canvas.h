#pragma once
// Canvas: the root of a UI tree. A screen-space canvas covers the screen: its rectangle is
// the screen divided by its scale factor (see CanvasScaler), placed so that UI world space
// is screen pixels. Canvases draw in sortingOrder (higher on top); a nested canvas with
// overrideSorting draws as its own layer with its own order.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/ComponentsAbove.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/Drawable.h"

namespace engine {

class Camera;
class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component, public Drawable {
public:
    /// ScreenSpaceCamera draws like ScreenSpaceOverlay (our 2D camera covers the screen).
    /// A WorldSpace canvas lives in the game world: its rectangle is in world units, drawn
    /// through the main camera among the world's sprites by sortingLayerName, sortingOrder
    /// and depth.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    /// For a nested canvas: draw as a separate layer with its own sortingOrder.
    bool overrideSorting = false;
    /// A root screen-space canvas that covers only the screen's safe area (Screen::safeArea),
    /// so elements anchored to its edges stay clear of a notch; full-screen backgrounds
    /// belong on canvases without it.
    bool fitSafeArea = false;
    /// World-space canvases: the sorting layer they draw in.
    std::string sortingLayerName = "Default";

    /// UI units to screen pixels: the scaler's factor on a root screen-space canvas, the
    /// root's factor on a nested one, 1 otherwise.
    float scaleFactor() const;
    /// scaleFactor() of a canvas known to be a root (the canvas pass sizes roots twice a
    /// frame): the same value without looking for canvases above.
    float RootScaleFactor() const;
    /// True when no enabled canvas is above this one.
    bool isRootCanvas() const;
    /// The outermost enabled canvas this one belongs to (itself when it is a root).
    const Canvas& rootCanvas() const;
    /// The canvas' rectangle; null when its object lacks a RectTransform (a data error).
    RectTransform* rectTransform() const;
    /// The camera pointer events and conversions use: null for screen-space canvases.
    const Camera* worldCamera() const;
    /// The canvas a UI object belongs to: the nearest enabled one at or above it.
    static Canvas* Of(const GameObject& object);
    /// Whether this canvas draws as a layer of its own (a root, or overrideSorting).
    bool DrawsOnItsOwn() const { return isRootCanvas() || overrideSorting; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Draws every canvas: one canvas submits the whole UI, so canvases of equal sort order
    /// keep the order of the hierarchy (see CanvasSystem).
    void CollectDrawItems(DrawList& list, const RenderView& view) override;

private:
    // Asked several times a frame (the canvas pass, drawing): kept, not looked for.
    mutable ComponentsAbove<Canvas> canvasesAbove_;  // this one first
    mutable ComponentsAbove<CanvasScaler> scalers_;  // depth 0: this object's own
};

}  // namespace engine
