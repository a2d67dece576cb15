/*
 * Finds which boxes overlap and tells the components on both sides when an overlap begins or ends.
 * Step collects the live boxes, tests them in pairs and queues the differences from the previous
 * step's pairs; Drain then delivers the queue. Remove queues exits the same way. While hooks run,
 * dispatching_ keeps a nested call from starting a second Drain, so its events join the queue that
 * is already being worked through.
 */
#include "Engine/Physics/VolumeContacts.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collision3D.h"
#include "Engine/Physics/HookDispatch.h"
#include "Engine/Physics/Rigidbody.h"

namespace engine {

void VolumeContacts::Add(BoxCollider& box) {
    for (auto& b : boxes_)
        if (b == &box) return;
    boxes_.emplace_back(&box);
}

void VolumeContacts::Remove(BoxCollider& box) {
    std::erase_if(boxes_, [&](const Ref<BoxCollider>& b) { return b == &box || !b; });
    // Only queues the exits here; hooks run after the loop, so they cannot change touching_ while
    // it is being walked.
    for (size_t i = 0; i < touching_.size();) {
        if (touching_[i].a == &box || touching_[i].b == &box) {
            queue_.push_back(Event{false, touching_[i].a, touching_[i].b});
            touching_.erase(touching_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (!dispatching_) Drain();
}

void VolumeContacts::Step() {
    // Nothing to compare or tell (no level has press plates yet).
    if (boxes_.empty() && touching_.empty() && queue_.empty()) return;
    std::erase_if(boxes_, [](const Ref<BoxCollider>& b) { return !b; });
    std::vector<Entry>& live = live_;
    live.clear();
    // These raw pointers are used only until the pairs are built, before any hook runs.
    for (auto& r : boxes_)
        if (BoxCollider* b = r.Get(); b && !b->isTrigger)
            live.push_back({b, b->attachedRigidbody(), b->bounds()});
    std::vector<Pair>& now = now_;
    now.clear();
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Entry &p = live[i], &q = live[j];
            if (!p.body && !q.body) continue;  // two fixed boxes never meet
            if (p.body && p.body == q.body) continue;
            if (!p.bounds.Overlaps(q.bounds)) continue;
            // Puts the lower index first, so a pair compares equal whichever box was found first:
            // 7 and 3 are stored as 3, 7.
            bool inOrder = p.box->GetId().index < q.box->GetId().index;
            now.push_back(inOrder ? Pair{p.box, q.box} : Pair{q.box, p.box});
        }
    auto contains = [](const std::vector<Pair>& list, const Pair& x) {
        return std::any_of(list.begin(), list.end(), [&](const Pair& y) {
            return y.a.GetId() == x.a.GetId() && y.b.GetId() == x.b.GetId();
        });
    };
    // Exits are queued ahead of enters, so hooks hear of ended overlaps first.
    for (const Pair& p : touching_)
        if (!contains(now, p)) queue_.push_back(Event{false, p.a, p.b});
    for (const Pair& p : now)
        if (!contains(touching_, p)) queue_.push_back(Event{true, p.a, p.b});
    // Done before the hooks run, so a Remove called from one of them works on the current pairs.
    touching_.swap(now);
    if (!dispatching_) Drain();
}

void VolumeContacts::Drain() {
    dispatching_ = true;
    // The size is read again each round, which picks up events queued by hooks.
    for (size_t i = 0; i < queue_.size(); ++i) {
        Event e = queue_[i];  // a copy: hooks may queue more
        Deliver(e);
    }
    queue_.clear();
    dispatching_ = false;
}

void VolumeContacts::Deliver(const Event& e) {
    auto side = [&](const Ref<BoxCollider>& selfRef, const Ref<BoxCollider>& otherRef) {
        // Looked up anew for each side, since hooks of the first side may have destroyed a box.
        BoxCollider* self = selfRef.Get();
        BoxCollider* other = otherRef.Get();
        if (!self || !other) return;
        Collision3D data{other, other->attachedRigidbody(), &other->gameObject()};
        const char* name = e.enter ? "OnCollisionEnter" : "OnCollisionExit";
        auto call = [&](Component& c) {
            Collision3D copy = data;
            if (e.enter)
                c.OnCollisionEnter(copy);
            else
                c.OnCollisionExit(copy);
        };
        Rigidbody* rb = self->attachedRigidbody();
        // Null when the body sits on the box's own object, which would otherwise be told twice.
        // Held as a Ref because the first round of hooks may destroy it.
        Ref<GameObject> bodyObject =
            rb && &rb->gameObject() != &self->gameObject() ? &rb->gameObject() : nullptr;
        detail::CallOnComponents(self->gameObject(), receiverScratch_, name, call);
        if (GameObject* g = bodyObject.Get())
            detail::CallOnComponents(*g, receiverScratch_, name, call);
    };
    side(e.a, e.b);
    side(e.b, e.a);
}

}  // namespace engine
