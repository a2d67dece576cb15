#pragma once
// Runtime: owns the loaded scenes, the engine services and the clock, and runs frames.
// One runtime exists at a time (the program's, or a test's); engine calls reach it
// through Runtime::Get(). It also owns the process-wide state of the engine and the game
// (ProcessState.h): every registered reset runs when a runtime is made and when it goes.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Engine/Core/FunctionRef.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Service.h"
#include "Engine/Core/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;

namespace detail {
/// A small number per service type, fixed for the process: the service's slot in every
/// runtime, so finding a service is an index (services are asked for in hot paths).
size_t NextServiceSlot();
template <class S>
size_t ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
}
}  // namespace detail

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The live runtime. Warning: only valid while one exists.
    static Runtime& Get();
    static bool Exists();

    // --- frames ---
    /// Runs one whole frame of `unscaledSeconds` real time (see the frame order).
    void Frame(float unscaledSeconds);
    TimeState& time() { return time_; }
    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return quit_; }
    int ExitCode() const { return exitCode_; }

    // --- scenes ---
    /// The scene new objects go to. There is always one.
    Scene& ActiveScene();
    /// The scene of objects kept across scene changes.
    Scene& PersistentScene();
    /// Creates an empty loaded scene; it becomes active when `makeActive`.
    Scene& CreateScene(const std::string& name, bool makeActive = true);
    /// Adds a scene built elsewhere (e.g. by the scene reader), loads and wakes its objects.
    Scene& AddScene(std::unique_ptr<Scene> scene, bool makeActive);
    /// Destroys every object of `scene` now (OnDisable, OnDestroy) and forgets the scene.
    void UnloadScene(Scene& scene);
    /// Replaces the active scene by `next`: the old one is unloaded, then `betweenScenes`
    /// runs (nothing of the old scene is left, nothing of `next` has woken), then `next`
    /// wakes.
    void ReplaceActiveScene(std::unique_ptr<Scene> next,
                            const std::function<void()>& betweenScenes = {});
    std::vector<Scene*> LoadedScenes() const;
    /// Visits the loaded scenes in LoadedScenes() order without making the list (searches
    /// run every frame); stops at the first scene for which `visit` returns true, and says
    /// whether one did. `visit` must not load or unload scenes.
    bool AnyLoadedScene(FunctionRef<bool(Scene&)> visit) const;
    /// The index of `scene` in LoadedScenes() (0 when it is not loaded), without making the
    /// list.
    int LoadedSceneRank(const Scene* scene) const;
    /// Keeps the root of `object` alive across scene changes.
    void KeepAcrossScenes(GameObject& object);

    // --- lifetime ---
    /// Queues `object` for destruction at the end of the frame.
    void Destroy(Object& object);
    /// Runs something at step 7 of this frame, after the deferred destroys.
    void AtEndOfFrame(std::function<void()> action);

    // --- services ---
    template <class S>
    S& GetService() {
        if (S* found = FindService<S>()) return *found;
        auto s = std::make_unique<S>();
        S& ref = *s;
        AddService(std::type_index(typeid(S)), detail::ServiceSlot<S>(), std::move(s));
        return ref;
    }
    template <class S>
    S* FindService() const {
        const size_t slot = detail::ServiceSlot<S>();
        return slot < serviceSlots_.size() ? static_cast<S*>(serviceSlots_[slot]) : nullptr;
    }

    // --- used by GameObject / Component ---
    /// Brings the cached active state of `object` and its subtree up to date, running
    /// Awake, OnEnable and OnDisable as the state changes.
    void RefreshActive(GameObject& object);
    void OnComponentEnabledChanged(Component& component);
    void WatchRoutines(Component& component);
    void ForgetComponent(Component& component);
    /// Calls a hook, logging an exception as one line naming the object and the hook.
    static void CallHook(Component& c, const char* hook, void (Component::*fn)());
    static void ReportException(const Component* c, const char* what, std::exception_ptr e);

private:
    void AddService(std::type_index type, size_t slot, std::unique_ptr<Service> service);
    void RunStarts();
    enum Hook : int { kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2, kHookCount = 3 };
    void RunUpdates(Hook hook);
    void TickRoutines(int phase);
    void ProcessDestroys();
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void WakeComponent(Component& c);
    void CompactHookLists();
    template <class F>
    void ForEachService(F f);

    TimeState time_;
    bool quit_ = false;
    int exitCode_ = 0;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the persistent scene
    Scene* active_ = nullptr;
    // Per frame hook, the awake components that may have it, in the order they woke; null:
    // gone, or its hook turned out to be the empty default (most components have none of
    // them, and a frame should not visit them all three times over).
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    HookList hookLists_[kHookCount];
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> routineOwners_;
    std::vector<ObjectId> pendingDestroy_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> runningEndOfFrame_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceSlots_;  // by detail::ServiceSlot; null: none (yet, or gone)
    std::vector<Service*> serviceOrder_;
    std::vector<Service*> servicePhase_;  // the services of the phase being run
    bool tearingDown_ = false;
};

/// Destroys a scene object or component at the end of this frame.
void Destroy(Object& object);
/// Keeps the root of `object` across scene changes.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
