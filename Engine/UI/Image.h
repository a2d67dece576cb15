#pragma once
// Image: shows a sprite (or a plain colour) in its rectangle, stretched (Simple), as a
// 9-slice (Sliced: the sprite's border keeps its size, the middle stretches) or partly
// filled (Filled: a bar or a clock wipe showing fillAmount of the picture).

#include <memory>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Layout.h"

namespace engine {

class Sprite;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };
    /// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90
    /// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left,
    /// 2 top, 3 right; Radial360 0 bottom, 1 right, 2 top, 3 left.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    /// Keep the sprite's width to height ratio inside the rectangle (Simple and Filled).
    bool preserveAspect = false;
    /// Sliced: draw the middle part too.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    /// How much of the picture a Filled image shows, 0..1 (values outside are held to it).
    float fillAmount = 1.f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    /// Sliced: scales the border (higher = thinner borders).
    float pixelsPerUnitMultiplier = 1.f;

    void PopulateMesh(UIMesh& mesh) const override;
    std::shared_ptr<Texture> mainTexture() const override;
    /// Sizes the rectangle to the sprite's pixels (at the canvas' reference pixels per unit).
    void SetNativeSize() override;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    /// UI units per sprite pixel.
    float UnitsPerPixel() const;
};

}  // namespace engine
