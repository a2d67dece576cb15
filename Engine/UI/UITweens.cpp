/*
 * Wraps common UI properties as tweens by giving the tween library a getter, a setter, an end
 * value and a duration. Each function passes its component as the tween's owner and captures a Ref
 * instead of the C++ reference, which would dangle once the component was destroyed.
 */
#include "Engine/UI/UITweens.h"

#include "Engine/Tween/Tween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace engine::UITweens {

TweenHandle Fade(CanvasGroup& group, float end, float duration) {
    Ref<CanvasGroup> g = &group;
    return Tween::Float(
        &group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, end, duration);
}

// Goes through the accessors of the rectangle rather than a field, so each step runs whatever
// SetAnchoredPosition does.
TweenHandle AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    Ref<RectTransform> r = &rect;
    return Tween::Vector2To(
        &rect, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); },
        end, duration);
}

TweenHandle Pivot(RectTransform& rect, Vector2 end, float duration) {
    Ref<RectTransform> r = &rect;
    return Tween::Vector2To(
        &rect, [r] { return r->pivot(); }, [r](Vector2 v) { r->SetPivot(v); }, end, duration);
}

// The type is written engine::Color because this function's own name hides it inside the
// namespace.
TweenHandle Color(Graphic& graphic, engine::Color end, float duration) {
    Ref<Graphic> g = &graphic;
    return Tween::To(
        graphic, [g] { return g->color; }, [g](engine::Color c) { g->color = c; }, end, duration);
}

TweenHandle FillAmount(Image& image, float end, float duration) {
    Ref<Image> i = &image;
    return Tween::Float(
        &image, [i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, end, duration);
}

}  // namespace engine::UITweens
