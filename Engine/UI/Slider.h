#pragma once
// Slider: a value between minValue and maxValue set by dragging along its track. The fill
// rectangle stretches from the start to the value and the handle sits at the value; both
// are laid out inside their parents (the fill area and the handle area). Pressing the
// track jumps to that point, pressing the handle drags it from where it was grabbed.

#include "Engine/Core/Event.h"
#include "Engine/UI/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    /// Values are rounded to whole numbers (halves to the even neighbour).
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    /// The value, within [minValue, maxValue] (rounded when wholeNumbers).
    float value() const;
    /// Sets the value (held to the range, rounded when wholeNumbers); fires onValueChanged
    /// when it changes.
    void SetValue(float v);
    /// Sets the value without firing onValueChanged (loading data, restoring settings).
    void SetValueWithoutNotify(float v);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnEnable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    int Axis() const;
    bool Reversed() const;

    float value_ = 0.f;
    Vector2 grabOffset_;  // where the handle was grabbed, relative to its centre
};

}  // namespace engine
