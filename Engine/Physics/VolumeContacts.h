#pragma once
// Begin and end of overlaps between 3D boxes (press plates). Engine-internal: the physics
// world owns one and runs it after each 2D step. Simple pairwise bounds tests.

#include <cstdint>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Physics/BoxCollider.h"

namespace engine {

class Rigidbody;

class VolumeContacts {
public:
    /// Takes part from the next step on.
    void Add(BoxCollider& box);
    /// Takes the box out; partners still overlapping it get OnCollisionExit (at once, or
    /// after the current hook when called from inside one).
    void Remove(BoxCollider& box);
    /// Finds overlaps that began or ended since the last step and reports them.
    void Step();
    /// Boxes taking part.
    size_t BoxCount() const { return boxes_.size(); }

private:
    struct Pair {
        Ref<BoxCollider> a, b;
    };
    struct Event {
        bool enter;
        Ref<BoxCollider> a, b;
    };
    void Deliver(const Event& e);
    void Drain();

    struct Entry {
        BoxCollider* box;  // only within one Step
        Rigidbody* body;
        Bounds3D bounds;
    };

    std::vector<Ref<BoxCollider>> boxes_;
    std::vector<Pair> touching_;
    // Kept between steps, so a step allocates nothing.
    std::vector<Entry> live_;
    std::vector<Pair> now_;
    std::vector<Event> queue_;
    std::vector<ObjectId> receiverScratch_;  // ids of the components a hook goes to
    bool dispatching_ = false;
};

}  // namespace engine
