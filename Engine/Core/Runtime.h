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

#include "Engine/Core/Object.h"
#include "Engine/Core/Service.h"
#include "Engine/Core/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;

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
        auto it = services_.find(std::type_index(typeid(S)));
        if (it != services_.end()) return static_cast<S&>(*it->second);
        auto s = std::make_unique<S>();
        S& ref = *s;
        AddService(std::type_index(typeid(S)), std::move(s));
        return ref;
    }
    template <class S>
    S* FindService() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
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
    void AddService(std::type_index type, std::unique_ptr<Service> service);
    void RunStarts();
    void RunUpdates(void (Component::*fn)(), const char* hook);
    void TickRoutines(int phase);
    void ProcessDestroys();
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void WakeComponent(Component& c);
    void CompactUpdateList();
    template <class F>
    void ForEachService(F f);

    TimeState time_;
    bool quit_ = false;
    int exitCode_ = 0;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the persistent scene
    Scene* active_ = nullptr;
    std::vector<Component*> updateList_;  // awake components in creation order; null = gone
    size_t updateHoles_ = 0;
    std::vector<ObjectId> pendingStart_;
    std::vector<ObjectId> routineOwners_;
    std::vector<ObjectId> pendingDestroy_;
    std::vector<std::function<void()>> endOfFrame_;
    std::vector<std::function<void()>> runningEndOfFrame_;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
    std::vector<Service*> serviceOrder_;
    std::vector<Service*> servicePhase_;  // the services of the phase being run
    bool tearingDown_ = false;
};

/// Destroys a scene object or component at the end of this frame.
void Destroy(Object& object);
/// Keeps the root of `object` across scene changes.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
