#pragma once
// An engine service (physics world, audio, input, tweens, renderer...) owned by the runtime.
// The frame loop calls each service at fixed moments; see docs/ARCHITECTURE.md.

namespace engine {

class Scene;

class Service {
public:
    virtual ~Service() = default;
    /// Lower runs first within a phase.
    virtual int Order() const { return 0; }
    /// 1. Before anything else: read input.
    virtual void OnFrameBegin() {}
    /// 2. Once per fixed step, after every FixedUpdate: the physics step and its contacts.
    virtual void OnFixedStep() {}
    /// 4. After Update and the routines: tweens, animations.
    virtual void OnAfterUpdate() {}
    /// 5. After LateUpdate: cameras and what follows them.
    virtual void OnAfterLateUpdate() {}
    /// 6. Draw the frame.
    virtual void OnRender() {}
    /// 7. After deferred destroys and scene activation.
    virtual void OnFrameEnd() {}
};

}  // namespace engine
