/*
 * Gives each object a slot in one process-wide table for as long as it lives. Construction pairs
 * the slot index with its current generation to form the id; destruction raises the generation
 * before the index can be reused.
 */
#include "Engine/Core/Object.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {

constinit Object::Table Object::table_{};

uint32_t Object::TakeSlot(Object* object) {
    Table& t = table_;
    if (!t.freeList) t.freeList = new std::vector<uint32_t>();  // kept for the process
    uint32_t index;
    if (!t.freeList->empty()) {
        index = t.freeList->back();
        t.freeList->pop_back();
    } else {
        if (t.count == 0) t.count = 1;  // slot 0 means "none"
        if (t.count >= t.capacity) {
            const uint32_t grown = t.capacity ? t.capacity * 2 : 1024;
            // Kept in a local until checked: when realloc fails the old block stays valid, so the
            // table survives the throw.
            auto* slots = static_cast<Slot*>(std::realloc(t.slots, grown * sizeof(Slot)));
            if (!slots) throw std::bad_alloc();
            for (uint32_t i = t.capacity; i < grown; ++i) new (&slots[i]) Slot{};
            t.slots = slots;
            t.capacity = grown;
        }
        index = t.count++;
    }
    t.slots[index].object = object;
    return index;
}

void Object::FreeSlot(uint32_t index) {
    Slot& slot = table_.slots[index];
    slot.object = nullptr;
    // After this an id {5, 1} no longer matches slot 5, now at generation 2.
    ++slot.generation;
    table_.freeList->push_back(index);
}

Object::Object() {
    const uint32_t index = TakeSlot(this);
    id_ = ObjectId{index, table_.slots[index].generation};
}

Object::~Object() {
    FreeSlot(id_.index);
}

}  // namespace engine
