#pragma once
// Pointer events: what a press, drag or release on a UI element tells its components.
// A component receives an event by also deriving from the matching interface; the event
// goes to the first object, from the hit graphic's object upwards, that handles it.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {

/// The pointer id of the mouse's primary button; touches use their finger index (0, 1...).
constexpr int kMousePointerId = -1;

struct PointerEventData {
    int pointerId = kMousePointerId;
    /// Screen pixels, origin bottom-left.
    Vector2 position;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// Movement since the last event of this pointer.
    Vector2 delta;
    /// The topmost raycast target under the pointer now (may be none).
    Ref<GameObject> pointerCurrentRaycast;
    /// The object that handled the press (down or click handler); none when nothing did.
    Ref<GameObject> pointerPress;
    /// The object that was hit when the pointer went down.
    Ref<GameObject> rawPointerPress;
    /// The object receiving drag events, if any.
    Ref<GameObject> pointerDrag;
    /// Still a click if released over pointerPress.
    bool eligibleForClick = false;
    bool dragging = false;
    /// Drags begin only after the pointer moved the event system's threshold; a handler
    /// may clear this in OnInitializePotentialDrag to drag from the first pixel.
    bool useDragThreshold = true;
    /// Consecutive clicks within a short time.
    int clickCount = 0;
    float clickTime = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// Sent to the object that got the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// Sent when the pointer is released over the same object that it went down on.
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    /// Sent on press to the object that would be dragged.
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
