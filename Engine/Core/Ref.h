#pragma once
// Ref<T>: the only way to hold on to a scene object or component across frames.
// It stores a generation-checked id; once the target is destroyed it reads as none.

#include <type_traits>

#include "Engine/Core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets callers write `ref = nullptr`
    Ref(const T* target) {  // NOLINT: implicit, like assigning a reference in the engine
        if (target) id_ = target->GetId();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.GetId()) {}  // NOLINT

    /// The target, or null when none or destroyed. Do not keep the pointer past this call.
    T* Get() const {
        Object* o = Object::Resolve(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    ObjectId GetId() const { return id_; }
    void Reset() { id_ = {}; }

    /// Two refs are equal when they name the same live target (two dead refs are equal).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    ObjectId id_;
};

/// Narrows a reference to a derived type; none when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace engine
