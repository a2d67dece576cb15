#pragma once
// Graphic: the base of everything a canvas draws (Image, Text, ...). A graphic fills its
// RectTransform's rectangle with a mesh, tinted by its colour, by the renderer colour that
// selectables and toggles fade, and by the alpha of the canvas groups above it. A graphic
// with raycastTarget set is what pointer events hit.

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/UI/UIMesh.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture;

/// A component on a graphic's object (or one above it) that may turn a hit away, e.g. a
/// mask that lets touches through a hole.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    /// True when a pointer at `screenPoint` may hit the graphic.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};

/// True when every enabled raycast filter on `object` and above lets a pointer at
/// `screenPoint` through.
bool RaycastFiltersAllow(const GameObject& object, Vector2 screenPoint);

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Whether pointer events can hit this graphic.
    bool raycastTarget = true;
    /// The material drawn with; null draws with the default UI look.
    std::shared_ptr<Material> material;

    /// This object's RectTransform; null when it has a plain Transform (a data error).
    RectTransform* rectTransform() const;
    /// The nearest enabled canvas at or above this object.
    Canvas* canvas() const;

    /// Fills `mesh` with this graphic's triangles in local space, coloured by `color`.
    virtual void PopulateMesh(UIMesh& mesh) const;
    /// The texture the mesh samples; null for a plain colour.
    virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    /// Whether a pointer at `screenPoint` hits this graphic: raycastTarget on, inside the
    /// rectangle, and every raycast filter on this object and above it agrees. Canvas
    /// groups are checked by the caller.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    /// Resizes the rectangle to the content's own size (a sprite's pixels, ...).
    virtual void SetNativeSize() {}
    /// Reports a graphic on an object without a RectTransform (it cannot draw there).
    /// Subclasses that override Awake call this one too.
    void Awake() override;

    /// Fades the renderer colour (kept apart from `color`) towards `target` over
    /// `duration` seconds; game time unless `ignoreTimeScale`. Without `useAlpha` the
    /// alpha stays.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    /// Fades only the renderer alpha.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    /// The renderer colour now (mid-fade values included).
    Color rendererColor() const;
    /// Sets the renderer colour at once.
    void SetRendererColor(Color c);

private:
    struct Fade {
        Color from = Color::white();
        Color to = Color::white();
        double start = 0;
        float duration = 0;
        bool unscaled = true;
    };
    double Now(bool unscaled) const;
    Fade fade_;
};

}  // namespace engine
