/*
 * Turns pointer changes into calls on UI handler interfaces. OnFrameBegin first takes touches and
 * the left mouse button, then the queued entries whose frame has come; both end in PointerDown,
 * PointerMove or PointerUp. These raycast the canvases, store the hit, pick an object with
 * HandlerOf and call it through Execute. A press creates the pointer's entry in pointers_, moves
 * update it and the release removes it, so a move or release without a press returns early. The
 * lastClick fields outlive the entry, to count repeated clicks.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasSystem.h"
#include "Engine/UI/Graphic.h"

namespace engine {

namespace {

// A component takes part just by deriving from I. Disabled components and those due for
// destruction do not count, so HandlerOf goes on to the parent instead of stopping at an object
// that would ignore the event.
template <class I>
bool Handles(const GameObject& g) {
    for (auto& c : g.Components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyRequested())
            return true;
    return false;
}

/// The first object from `start` upwards with an active handler of I.
template <class I>
GameObject* HandlerOf(GameObject* start) {
    for (GameObject* g = start; g; g = ParentOf(*g))
        if (g->activeInHierarchy() && Handles<I>(*g)) return g;
    return nullptr;
}

/// Calls `fn` on every active handler of I on `target`; true when there was one.
template <class I, class F>
bool Execute(GameObject* target, const char* hook, F fn) {
    if (!target) return false;
    // The handlers are picked first (a handler may add or remove components); an object has
    // few, so they are kept on the stack and a pointer held down allocates nothing.
    constexpr size_t kOnStack = 8;
    Ref<Component> few[kOnStack];
    size_t count = 0;
    std::vector<Ref<Component>> more;
    for (auto& c : target->Components())
        if (dynamic_cast<I*>(c.get())) {
            if (count < kOnStack)
                few[count++] = c.get();
            else
                more.push_back(c.get());
        }
    bool any = false;
    for (size_t i = 0; i < count + more.size(); ++i) {
        // Picks are numbered across both stores: with ten handlers, i = 9 reads more[1]. The state
        // is tested again here because an earlier handler may have destroyed or disabled this one
        // since it was picked.
        Component* c = (i < count ? few[i] : more[i - count]).Get();
        if (!c || !c->isActiveAndEnabled() || c->IsDestroyRequested()) continue;
        any = true;
        try {
            fn(*dynamic_cast<I*>(c));
        } catch (...) {
            Runtime::ReportException(c, hook, std::current_exception());
        }
    }
    return any;
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    return Runtime::Exists() ? Runtime::Get().FindService<EventSystem>() : nullptr;
}

// ---------------------------------------------------------------- raycasts

template <class OnHit>
void EventSystem::ForEachHit(Vector2 screenPoint, OnHit&& onHit) const {
    auto* canvases = Runtime::Get().FindService<CanvasSystem>();
    if (!canvases) return;
    // The order is made again for every raycast (a handler of the previous event may have
    // opened a window), into a kept list: a pointer held down allocates nothing.
    canvases->FillDrawOrder(raycastOrder_);
    // The list runs from bottom to top, so walking it backwards gives the topmost hit first. onHit
    // must not start another raycast: that would refill raycastOrder_ while it is being walked.
    for (int i = static_cast<int>(raycastOrder_.size()) - 1; i >= 0; --i) {
        const UIDrawEntry& e = raycastOrder_[i];
        if (!e.groups.blocksRaycasts) continue;
        if (!e.Raycast(screenPoint)) continue;
        if (!onHit(e, i)) return;
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    ForEachHit(screenPoint, [&](const UIDrawEntry& e, int i) {
        hits.push_back({&e.component().gameObject(), e.graphic, i});
        return true;
    });
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    GameObject* top = nullptr;
    ForEachHit(screenPoint, [&](const UIDrawEntry& e, int) {
        top = &e.component().gameObject();
        return false;
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = lastHit_.find(pointerId);
    return it != lastHit_.end() && it->second;
}

// ---------------------------------------------------------------- queue

void EventSystem::Queue(Phase phase, int pointerId, Vector2 screen, int64_t frame) {
    if (frame <= 0) frame = Runtime::Get().time().frameCount + 1;
    queue_.push_back({phase, pointerId, screen, frame});
}

void EventSystem::QueuePointerDown(int pointerId, Vector2 screen, int64_t frame) {
    Queue(Phase::Down, pointerId, screen, frame);
}
void EventSystem::QueuePointerMove(int pointerId, Vector2 screen, int64_t frame) {
    Queue(Phase::Move, pointerId, screen, frame);
}
void EventSystem::QueuePointerUp(int pointerId, Vector2 screen, int64_t frame) {
    Queue(Phase::Up, pointerId, screen, frame);
}

void EventSystem::QueueTap(int pointerId, Vector2 screen) {
    // Both entries are numbered from one reading of the counter: a tap queued in frame 41 is
    // pressed in 42 and released in 43.
    int64_t next = Runtime::Get().time().frameCount + 1;
    Queue(Phase::Down, pointerId, screen, next);
    Queue(Phase::Up, pointerId, screen, next + 1);
}

void EventSystem::OnFrameBegin() {
    ReadPlatformInput();
    ProcessQueue();
}

void EventSystem::ProcessQueue() {
    if (queue_.empty()) return;  // the usual frame: nothing to sort out, nothing to allocate
    int64_t now = Runtime::Get().time().frameCount;
    // Entries are in time order per pointer; later-frame entries wait their turn.
    std::deque<Queued> waiting;
    // Handlers may queue more entries during the loop. They join queue_ and are sorted out in this
    // same pass: due ones run at once, later ones move to waiting. So queue_ is empty when waiting
    // is put back, and the waiting entries keep their order.
    while (!queue_.empty()) {
        Queued q = queue_.front();
        queue_.pop_front();
        if (q.frame > now) {
            waiting.push_back(q);
            continue;
        }
        switch (q.phase) {
            case Phase::Down:
                PointerDown(q.pointerId, q.position);
                break;
            case Phase::Move:
                PointerMove(q.pointerId, q.position);
                break;
            case Phase::Up:
                PointerUp(q.pointerId, q.position);
                break;
        }
    }
    queue_.insert(queue_.end(), waiting.begin(), waiting.end());
}

void EventSystem::ReadPlatformInput() {
    // Touches, each its own pointer (by finger id).
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (t.fingerId < 0) continue;
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                PointerUp(t.fingerId, t.position);
                break;
            default:
                break;
        }
    }
    // The mouse's left button. A phone reports each touch as a mouse click as well: those
    // made-up clicks are skipped, so one tap is one click.
    Vector3 m = Input::mousePosition();
    Vector2 at{m.x, m.y};
    if (Input::GetMouseButtonDown(0) && !Input::MouseEventFromTouch(0)) {
        PointerDown(kMousePointerId, at);
    } else if (Input::GetMouseButtonUp(0) && pointers_.count(kMousePointerId)) {
        // Only a press that was taken above has an entry to release. A click made up from a touch
        // was skipped on the way down, so its button-up is ignored here too.
        PointerUp(kMousePointerId, at);
    } else if (const PointerEventData* p = Pointer(kMousePointerId); p && !(p->position == at)) {
        PointerMove(kMousePointerId, at);
    }
}

// ---------------------------------------------------------------- pointer handling

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
    if (pointers_.count(pointerId)) PointerUp(pointerId, screen);  // a lost release
    PointerEventData& p = pointers_[pointerId];
    p = PointerEventData{};
    p.pointerId = pointerId;
    p.position = screen;
    p.pressPosition = screen;
    GameObject* hit = RaycastTop(screen);
    lastHit_[pointerId] = hit;
    p.pointerCurrentRaycast = hit;
    p.rawPointerPress = hit;
    p.eligibleForClick = true;
    // A press on empty space keeps its entry, so the pointer still counts as down and its moves
    // are followed, but it has nothing to press or drag.
    if (!hit) return;

    // OnPointerDown runs before clickCount, pointerPress, clickTime and pointerDrag are filled in,
    // so its handlers cannot rely on them.
    GameObject* pressed = HandlerOf<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(pressed, "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    if (!pressed) pressed = HandlerOf<IPointerClickHandler>(hit);
    // A handler may have pressed or released pointers; look our entry up again.
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData& q = it->second;
    float now = Runtime::Get().time().unscaledTime;
    if (pressed) {
        // lastClickTime_ holds the press time of the last click, so the gap is measured from press
        // to press: presses at 1.00, 1.25 and 1.50 seconds on one object, each ending in a click,
        // count 1, 2 and 3. A gap of 0.3 seconds or more starts again at 1.
        bool again = lastClickObject_ == pressed && now - lastClickTime_ < 0.3f;
        q.clickCount = again ? lastClickCount_ + 1 : 1;
    }
    q.pointerPress = pressed;
    q.clickTime = now;

    GameObject* drag = HandlerOf<IDragHandler>(hit);
    q.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, "OnInitializePotentialDrag",
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(q); });
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;  // hover without a press has no effect here
    PointerEventData& p = it->second;
    p.delta = screen - p.position;
    p.position = screen;
    GameObject* hit = RaycastTop(screen);
    p.pointerCurrentRaycast = hit;
    lastHit_[pointerId] = hit;

    GameObject* drag = p.pointerDrag.Get();
    if (drag && !p.dragging) {
        // Measured from the press point and not the last position, so slow movement adds up: with
        // the default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10
        // away and starts the drag.
        float moved = (screen - p.pressPosition).Magnitude();
        if (!p.useDragThreshold || moved >= pixelDragThreshold) {
            Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            p.dragging = true;
            // Dragging something else than what was pressed ends the press without a click.
            GameObject* pressed = p.pointerPress.Get();
            if (pressed && pressed != drag) {
                Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
                p.pointerPress = nullptr;
                p.rawPointerPress = nullptr;
            }
            p.eligibleForClick = p.eligibleForClick && pressed == drag;
        }
    }
    // The move that begins a drag also sends the first OnDrag. The target is read again because
    // OnBeginDrag may have destroyed it.
    if (p.dragging && (drag = p.pointerDrag.Get()))
        Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData p = it->second;  // handlers may press again with the same id
    // Removed before the handlers run, so Pointer() already gives null inside them, and a new
    // press with this id starts an entry that this call does not erase.
    pointers_.erase(it);
    p.delta = screen - p.position;
    p.position = screen;
    GameObject* hit = RaycastTop(screen);
    p.pointerCurrentRaycast = hit;
    lastHit_[pointerId] = hit;

    GameObject* pressed = p.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickTarget = hit ? HandlerOf<IPointerClickHandler>(hit) : nullptr;
    // The nearest click handler under the release must be the pressed object itself. If a child
    // took the press with IPointerDownHandler and only its parent handles clicks, the two differ
    // and no click is sent.
    if (pressed && pressed == clickTarget && p.eligibleForClick) {
        lastClickObject_ = pressed;
        lastClickTime_ = p.clickTime;
        lastClickCount_ = p.clickCount;
        Execute<IPointerClickHandler>(pressed, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    GameObject* drag = p.pointerDrag.Get();
    // Comes after the release and the click. A drag that never began gets no end call.
    if (drag && p.dragging)
        Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(p); });
}

}  // namespace engine
