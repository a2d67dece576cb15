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
    static Object* Resolve(ObjectId id);

protected:
    friend class Runtime;
    bool destroyRequested_ = false;

private:
    ObjectId id_;
};

}  // namespace engine
