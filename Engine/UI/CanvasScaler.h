#pragma once
// CanvasScaler: keeps the layout of a root screen-space canvas the same at any window
// size by scaling it from a reference resolution. With ScaleWithScreenSize the factor is
// a geometric blend of width and height ratios: match 0 follows the width, 1 the height;
// 0.5 (the default) keeps phones of every shape close to the reference layout.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.f, 1080.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 = match width, 1 = match height.
    float matchWidthOrHeight = 0.5f;
    /// The factor used with ConstantPixelSize.
    float scaleFactor = 1.f;
    /// Sprite pixels per UI unit at factor 1 (for sliced borders).
    float referencePixelsPerUnit = 100.f;

    /// The factor for a screen of this size in pixels.
    float ScaleFor(Vector2 screen) const;

private:
    // The last answer and what it was worked out from: the canvas pass asks twice a frame,
    // nearly always for the same screen (logarithms are not free).
    struct Asked {
        ScaleMode mode;
        Vector2 reference, screen;
        ScreenMatchMode match;
        float matchWidthOrHeight, scaleFactor;
        bool operator==(const Asked&) const = default;
    };
    mutable Asked lastAsked_{};
    mutable float lastScale_ = 0;  // 0: nothing asked yet
    float WorkOutScale(Vector2 screen) const;
};

}  // namespace engine
