#pragma once
// Component: a behaviour attached to a GameObject. The frame loop calls its hooks in the
// order documented in docs/ARCHITECTURE.md ("One frame").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Value.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct Collision3D;
class Routine;
class RoutineSet;
struct TypeInfo;

/// Identifies one running routine of a component; stale handles are harmless.
struct RoutineHandle {
    ObjectId owner;
    uint64_t serial = 0;
    bool IsNone() const { return serial == 0; }
};

class Component : public Object {
public:
    Component();
    ~Component() override;

    /// The object this component is attached to. Valid for the component's whole life.
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    /// Behaviours can be switched off on their own; a disabled one gets no frame calls.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;  // inline, below
    bool IsAwake() const { return awoken_; }
    bool IsStarted() const { return started_; }

    /// The reflected type of this component (null for unregistered types).
    const TypeInfo* GetTypeInfo() const;
    /// Registered type name, or "Component" when unregistered.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // --- hooks (empty by default) ---
    // The empty per-frame hooks below note that they ran, and the frame loop stops calling
    // them: most components have no Update, and calling nothing hundreds of times a frame
    // was a good part of a frame's cost.
    // Warning: so an override must never call Component::Update() (or LateUpdate /
    // FixedUpdate) itself; calling the hook of a base class that has its own is fine.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { emptyHooks_ |= kEmptyUpdate; }
    virtual void LateUpdate() { emptyHooks_ |= kEmptyLateUpdate; }
    virtual void FixedUpdate() { emptyHooks_ |= kEmptyFixedUpdate; }
    virtual void OnDestroy() {}
    // The empty 2D contact hooks note that they ran too, and physics stops calling them
    // (trigger stay runs every step for every touching pair); the same warning holds.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) { emptyContactHooks_ |= kTriggerEnter2D; }
    virtual void OnTriggerStay2D(Collider2D& /*other*/) { emptyContactHooks_ |= kTriggerStay2D; }
    virtual void OnTriggerExit2D(Collider2D& /*other*/) { emptyContactHooks_ |= kTriggerExit2D; }
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {
        emptyContactHooks_ |= kCollisionEnter2D;
    }
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {
        emptyContactHooks_ |= kCollisionExit2D;
    }
    virtual void OnCollisionEnter(Collision3D& /*collision*/) {}
    virtual void OnCollisionExit(Collision3D& /*collision*/) {}

    /// The 2D contact hooks, as bits (engine-internal: for physics' dispatch).
    enum ContactHook : uint8_t {
        kTriggerEnter2D = 1,
        kTriggerStay2D = 2,
        kTriggerExit2D = 4,
        kCollisionEnter2D = 8,
        kCollisionExit2D = 16,
    };
    /// True once the hook ran and turned out to be the empty default.
    bool ContactHookIsEmpty(ContactHook hook) const { return (emptyContactHooks_ & hook) != 0; }

    // --- routines ---
    /// Starts a routine owned by this component: it runs at once up to its first wait.
    /// It stops when this component is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine; safe to call with a finished or foreign handle.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // --- call by name ---
    /// Calls a reflected public operation of this component by name, now or after `delay`
    /// seconds of game time. Unknown names are one log line.
    void Invoke(const std::string& method, float delay = 0.f, Value argument = {});
    bool CallMethod(const std::string& method, const Value& argument = {});

private:
    friend class Runtime;
    friend class GameObject;
    friend class RoutineSet;

    GameObject* gameObject_ = nullptr;  // owner; set when attached, never changes
    mutable const TypeInfo* typeInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Which per-frame hooks are the empty defaults (learned the first time each runs): bit
    // 1 << hook, hooks numbered as the runtime's hook lists (Update, LateUpdate, FixedUpdate).
    static constexpr uint8_t kEmptyUpdate = 1, kEmptyLateUpdate = 2, kEmptyFixedUpdate = 4;
    uint8_t emptyHooks_ = 0;
    uint8_t emptyContactHooks_ = 0;  // ContactHook bits, learned likewise
    bool enabledCalled_ = false;     // OnEnable ran and OnDisable not yet
    bool destroyedCalled_ = false;
    bool routinesWatched_ = false;         // listed in the runtime's routine owners
    int32_t hookSlots_[3] = {-1, -1, -1};  // place in each of the runtime's hook lists
    std::unique_ptr<RoutineSet> routines_;
};

}  // namespace engine

#include "Engine/Core/GameObject.h"

namespace engine {
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && enabledCalled_ && gameObject_ && gameObject_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
