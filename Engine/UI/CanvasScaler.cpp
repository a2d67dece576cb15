/*
 * Works out how many screen pixels one UI unit takes. ScaleFor answers from its last result while
 * the settings and screen are unchanged, and otherwise calls WorkOutScale and keeps the new
 * answer. The settings are public fields, so they are compared by value instead of relying on
 * setters.
 */
#include "Engine/UI/CanvasScaler.h"

#include <cmath>

#include "Engine/Data/Reflect.h"

ENGINE_ENUM_NAMES(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
ENGINE_ENUM_NAMES(engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink");

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    const Asked asked{uiScaleMode,     referenceResolution, screen,
                      screenMatchMode, matchWidthOrHeight,  scaleFactor};
    if (lastScale_ != 0 && asked == lastAsked_) return lastScale_;
    lastAsked_ = asked;
    lastScale_ = WorkOutScale(screen);
    return lastScale_;
}

float CanvasScaler::WorkOutScale(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
    // Sizes of zero or less would break the divisions and logarithms below, so they give the
    // neutral factor.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.f;
    float wr = screen.x / referenceResolution.x;
    float hr = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        default: {
            // Blend in log space so that doubling one side and halving the other cancel.
            float m = Mathf::Clamp01(matchWidthOrHeight);
            // With reference 1920x1080, screen 960x2160 and match 0.5, the ratios 0.5 and 2 have
            // logarithms -1 and 1; their middle is 0, giving factor 1.
            return std::exp2(Mathf::LerpUnclamped(std::log2(wr), std::log2(hr), m));
        }
    }
}

ENGINE_REFLECT(CanvasScaler) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

}  // namespace engine
