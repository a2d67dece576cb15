#pragma once
// Ready-made tweens of UI values, each tied to its component (it ends quietly when the
// component is destroyed): a canvas group's alpha, a rectangle's anchored position and
// pivot, a graphic's colour and an image's fill.
//
//   UITweens::Fade(group, 1.f, 0.6f);
//   UITweens::AnchorPos(item, home, 0.3f).SetEase(Ease::OutBack);

#include "Engine/Core/Math.h"
#include "Engine/Tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace UITweens {

/// CanvasGroup::alpha to `end`.
TweenHandle Fade(CanvasGroup& group, float end, float duration);
/// RectTransform anchored position to `end`.
TweenHandle AnchorPos(RectTransform& rect, Vector2 end, float duration);
/// RectTransform pivot to `end` (the rectangle swings around its anchored position).
TweenHandle Pivot(RectTransform& rect, Vector2 end, float duration);
/// Graphic::color to `end`.
TweenHandle Color(Graphic& graphic, engine::Color end, float duration);
/// Image::fillAmount to `end`.
TweenHandle FillAmount(Image& image, float end, float duration);

}  // namespace UITweens
}  // namespace engine
