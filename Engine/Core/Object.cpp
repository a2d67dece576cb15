#include "Engine/Core/Object.h"

namespace engine {
namespace {

// Slot table of live objects. Slots are reused; the generation grows each reuse so old
// ids stop resolving. Main thread only.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 reserved for "none"
    std::vector<uint32_t> freeList;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    id_ = ObjectId{index, t.slots[index].generation};
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    t.freeList.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    ObjectTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
