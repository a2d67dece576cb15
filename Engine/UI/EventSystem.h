#pragma once
// EventSystem: the engine service that turns pointers (the mouse, each touch, scripted
// taps) into UI events. At the start of each frame it takes the pointer changes and, for
// each, finds the topmost raycast target under the pointer (canvas order, then draw
// order; canvas groups that do not block raycasts and raycast filters are honoured):
//   down  -> IPointerDownHandler on the first object from the hit upwards that has one;
//   move  -> drag begin / drag once past the drag threshold;
//   up    -> IPointerUpHandler on the pressed object, then IPointerClickHandler when the
//            pointer is released over the same object that took the press.
// Handlers run before Update; an exception in one is logged and the others still run.

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    /// Position in the frame's draw order (higher is nearer the top).
    int depth = 0;
};

class EventSystem : public Service {
public:
    EventSystem();
    ~EventSystem() override;
    int Order() const override { return 60; }  // after the canvases are laid out
    void OnFrameBegin() override;

    /// The live runtime's event system; null when there is none yet.
    static EventSystem* current();

    /// Pixels a pressed pointer must move before a drag begins.
    float pixelDragThreshold = 10.f;

    // --- raycasts ---
    /// Every raycast target under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    /// The topmost raycast target's object under a screen point, or null.
    GameObject* RaycastTop(Vector2 screenPoint) const;
    /// True while the given pointer is down over (or last hit) a UI object.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;

    // --- pointer input ---
    /// Queues a pointer change for the start of frame `frame` (0: the next frame). Scripted
    /// input and the platform input both come through here, so they behave the same.
    void QueuePointerDown(int pointerId, Vector2 screen, int64_t frame = 0);
    void QueuePointerMove(int pointerId, Vector2 screen, int64_t frame = 0);
    void QueuePointerUp(int pointerId, Vector2 screen, int64_t frame = 0);
    /// A press at the next frame and its release one frame later.
    void QueueTap(int pointerId, Vector2 screen);
    /// True while pointer changes wait in the queue.
    bool HasQueuedInput() const { return !queue_.empty(); }

    /// Processes one pointer change now (the queue calls these at frame start).
    void PointerDown(int pointerId, Vector2 screen);
    void PointerMove(int pointerId, Vector2 screen);
    void PointerUp(int pointerId, Vector2 screen);
    /// The state of a pressed pointer, or null when it is not down.
    const PointerEventData* Pointer(int pointerId) const;

private:
    enum class Phase { Down, Move, Up };
    struct Queued {
        Phase phase;
        int pointerId;
        Vector2 position;
        int64_t frame;
    };
    void Queue(Phase phase, int pointerId, Vector2 screen, int64_t frame);
    /// Calls onHit(entry, index) for each raycast target under the point, topmost first,
    /// until it returns false.
    template <class OnHit>
    void ForEachHit(Vector2 screenPoint, OnHit&& onHit) const;
    void ProcessQueue();
    void ReadPlatformInput();

    std::map<int, PointerEventData> pointers_;  // pointers that are down
    std::map<int, Ref<GameObject>> lastHit_;    // for IsPointerOverGameObject
    std::deque<Queued> queue_;
    mutable std::vector<UIDrawEntry> raycastOrder_;  // kept for its capacity
    Ref<GameObject> lastClickObject_;                // for click counts
    float lastClickTime_ = 0;
    int lastClickCount_ = 0;
};

}  // namespace engine
