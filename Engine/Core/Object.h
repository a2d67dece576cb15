#pragma once
// Base of everything that lives in a scene. Each object gets a generation-checked id in the
// object table, so a reference to a destroyed object reads as gone instead of dangling.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is never used: a default id is "none"
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNone() const { return index == 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetId() const { return id_; }
    /// Unique per live object, like an instance id.
    int64_t GetInstanceID() const { return (int64_t(id_.generation) << 32) | id_.index; }
    /// True once Destroy was asked for; the object is removed at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    /// Looks up a live object by id; null when it was destroyed (generation mismatch).
    /// Inline: physics and dispatch resolve ids many times a step.
    static Object* Resolve(ObjectId id) {
        const Table& t = table_;
        if (id.index == 0 || id.index >= t.count) return nullptr;
        const Slot& slot = t.slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

protected:
    friend class Runtime;
    bool destroyRequested_ = false;

private:
    // Slot table of live objects. Slots are reused; the generation grows each reuse so old
    // ids stop resolving. Main thread only. Slot 0 stays unused ("none"). Constant-
    // initialized (no constructor runs), so it outlives every object made at any time.
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    struct Table {
        Slot* slots = nullptr;
        uint32_t count = 0, capacity = 0;
        std::vector<uint32_t>* freeList = nullptr;
    };
    static constinit Table table_;
    static uint32_t TakeSlot(Object* object);
    static void FreeSlot(uint32_t index);

    ObjectId id_;
};

}  // namespace engine
