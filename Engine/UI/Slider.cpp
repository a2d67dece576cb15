/*
 * Turns pointer positions into a value and the value into anchors for the fill and the handle. A
 * track press or a drag goes through UpdateDrag to a 0..1 position, then SetNormalizedValue,
 * SetValue and Set, which clamps, stores, lays out and notifies in that order. Loaded values take
 * the silent path and are clamped on enable. The normalized form is not stored but worked out from
 * value_ and the range on each call.
 */
#include "Engine/UI/Slider.h"

#include <cmath>

#include "Engine/Data/Reflect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

ENGINE_ENUM_NAMES(engine::Slider::Direction, "LeftToRight", "RightToLeft", "BottomToTop",
                  "TopToBottom");

namespace engine {

namespace {
RectTransform* ParentRect(RectTransform* r) {
    return r ? RectTransform::Of(r->parent()) : nullptr;
}
}  // namespace

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamp(float v) const {
    // The bounds are sorted first, so a range given backwards (minValue 10, maxValue 0) still
    // clamps to 0..10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

float Slider::value() const {
    return Clamp(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    // While the data is read the range may not be known yet: keep the raw value and clamp
    // when the slider wakes.
    if (!IsAwake()) {
        value_ = v;
        return;
    }
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float next = Clamp(v);
    float before = value_;
    value_ = next;
    UpdateVisuals();
    // Compares after clamping, so pushing a slider already at its maximum further up fires
    // nothing. The value and visuals are updated by now, so a listener reads the new state.
    if (notify && next != before) onValueChanged.Invoke(next);
}

float Slider::normalizedValue() const {
    // Guards the division below. A backwards range works as well: minValue 10, maxValue 0 and
    // value 2.5 give -7.5 / -10 = 0.75.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(v)));
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a raw value stored before waking into the range, without firing the event.
    Set(value_, false);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();  // the range or the rectangles may have been changed by hand
}

void Slider::UpdateVisuals() {
    int axis = Axis();
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        if (Reversed())
            lo.Axis(axis) = 1 - n;
        else
            hi.Axis(axis) = n;
        fill->SetPlacement(lo, hi, fill->pivot(), fill->anchoredPosition(), fill->sizeDelta());
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        lo.Axis(axis) = hi.Axis(axis) = Reversed() ? 1 - n : n;
        handle->SetPlacement(lo, hi, handle->pivot(), handle->anchoredPosition(),
                             handle->sizeDelta());
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the handle follows from the first pixel
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    // Reset on each press, or a track press would inherit the offset of an earlier handle grab.
    grabOffset_ = {};
    RectTransform* handle = handleRect.Get();
    Canvas* c = Canvas::Of(gameObject());
    const Camera* cam = c ? c->worldCamera() : nullptr;
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, cam)) {
        // Grabbing the handle keeps it under the finger instead of jumping to its centre.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                     cam, local)) {
            Rect r = handle->rect();
            grabOffset_ = local - Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        }
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* area = ParentRect(handleRect.Get());
    if (!area) area = ParentRect(fillRect.Get());
    if (!area) return;
    int axis = Axis();
    Rect r = area->rect();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    Canvas* c = Canvas::Of(gameObject());
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *area, eventData.position, c ? c->worldCamera() : nullptr, local))
        return;
    // The local origin is the pivot, so subtracting the corner measures from the area's edge. With
    // width 200, r.x -100, a pointer at 30 and a grab offset of 10, this gives 30 + 100 - 10 =
    // 120, so t is 0.6, or 0.4 when reversed.
    local -= Vector2{r.x, r.y};
    local -= grabOffset_;
    float t = Mathf::Clamp01(local.Axis(axis) / size);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

ENGINE_REFLECT(Slider) {
    type.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

}  // namespace engine
