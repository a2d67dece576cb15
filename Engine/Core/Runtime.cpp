/*
 * Drives the engine's life cycle: it builds and tears down the single process-wide runtime, moves
 * scenes in and out, and steps each frame through a fixed order of phases. Waking a component
 * enters it in the per-hook lists that the update passes walk, and queues it for Start. Destroying
 * only marks and queues; deletion comes when the queue is drained. Hooks may create, destroy or
 * switch off objects while a loop is calling them, so those loops resolve ids again or walk by
 * index instead of holding iterators.
 */
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"

namespace engine {
namespace {
Runtime* g_runtime = nullptr;

std::vector<ObjectId> ChildIds(const GameObject& g) {
    std::vector<ObjectId> ids;
    Transform& t = g.transform();
    ids.reserve(t.childCount());
    for (int i = 0; i < t.childCount(); ++i) ids.push_back(t.GetChild(i).gameObject().GetId());
    return ids;
}

GameObject* ResolveObject(ObjectId id) {
    return static_cast<GameObject*>(Object::Resolve(id));
}
}  // namespace

Runtime::Runtime() {
    if (g_runtime) throw std::logic_error("only one Runtime may exist at a time");
    g_runtime = this;
    // A new runtime starts from a clean process: no log lines from before, every module's
    // process-wide state at its start.
    Log::Clear();
    ProcessState::ResetAll();
    // Goes in first because index 0 is what marks the persistent scene: PersistentScene() reads it
    // there and the scene loops start at 1.
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    persistent->loaded_ = true;
    scenes_.push_back(std::move(persistent));
    CreateScene("Untitled", true);
}

Runtime::~Runtime() {
    // Stops UnloadScene from making a new placeholder scene when the last active one goes; without
    // it the loop below would never end.
    tearingDown_ = true;
    // Unload scenes (active ones first, the persistent scene last) while services still
    // exist, so OnDisable/OnDestroy hooks may use them.
    while (scenes_.size() > 1) UnloadScene(*scenes_.back());
    UnloadScene(*scenes_.front());
    ProcessDestroys();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        // The slot is cleared before the service dies, so FindService gives null, not a dangling
        // pointer, to code run by this destructor or later ones. Walking backwards destroys
        // services with a higher Order() first.
        std::replace(serviceSlots_.begin(), serviceSlots_.end(), *it,
                     static_cast<Service*>(nullptr));
        for (auto& [type, s] : services_)
            if (s.get() == *it) {
                s.reset();
                break;
            }
    }
    services_.clear();
    // Hand the process back as it was found (unsaved preferences are saved, cached assets
    // released); the log keeps its lines, so what the shutdown wrote can still be read.
    ProcessState::ResetAll();
    // Cleared last, so hooks and service destructors can still call Runtime::Get().
    g_runtime = nullptr;
}

Runtime& Runtime::Get() {
    if (!g_runtime) throw std::logic_error("no Runtime exists");
    return *g_runtime;
}

bool Runtime::Exists() {
    return g_runtime != nullptr;
}

void Runtime::RequestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

// ---------------------------------------------------------------- services

size_t detail::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Runtime::AddService(std::type_index type, size_t slot, std::unique_ptr<Service> service) {
    Service* raw = service.get();
    services_[type] = std::move(service);
    // Slots are numbered across the process, so this runtime may meet a high one early: with 3
    // entries and slot 5 the vector grows to 6, and the null gaps read as not made yet.
    if (serviceSlots_.size() <= slot) serviceSlots_.resize(slot + 1, nullptr);
    serviceSlots_[slot] = raw;
    serviceOrder_.push_back(raw);
    std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                     [](Service* a, Service* b) { return a->Order() < b->Order(); });
}

// Phases share one buffer, so a phase must not start another: that would overwrite servicePhase_
// under the running loop. An error derived from std::exception is logged and the next service
// still runs.
template <class F>
void Runtime::ForEachService(F f) {
    // A snapshot: a service made while this phase runs (services are made on first use)
    // may sort before the running one; it waits for the next phase instead of shifting
    // the list and making another service run twice.
    // The snapshot reuses one buffer, so a steady frame allocates nothing here.
    servicePhase_.assign(serviceOrder_.begin(), serviceOrder_.end());
    for (Service* s : servicePhase_) {
        try {
            f(*s);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in engine service: ") + e.what());
        }
    }
}

// ---------------------------------------------------------------- scenes

Scene& Runtime::ActiveScene() {
    return *active_;
}
Scene& Runtime::PersistentScene() {
    return *scenes_.front();
}

Scene& Runtime::CreateScene(const std::string& name, bool makeActive) {
    return AddScene(std::make_unique<Scene>(name), makeActive);
}

Scene& Runtime::AddScene(std::unique_ptr<Scene> scene, bool makeActive) {
    Scene& ref = *scene;
    scenes_.push_back(std::move(scene));
    if (makeActive || !active_) active_ = &ref;
    // Must come before the refresh, because a root counts as active only in a loaded scene. Roots
    // that a hook adds meanwhile are woken by AddRoot itself, so the id list need not include
    // them.
    ref.loaded_ = true;
    std::vector<ObjectId> roots;
    for (auto& r : ref.roots_) roots.push_back(r->GetId());
    for (ObjectId id : roots)
        if (GameObject* g = ResolveObject(id)) RefreshActive(*g);
    return ref;
}

// Hooks run first, while the scene is still listed; then it leaves the list, and only then are its
// remaining objects deleted. A scene this runtime does not hold gets the hooks but is not deleted
// here.
void Runtime::UnloadScene(Scene& scene) {
    std::vector<ObjectId> roots;
    for (auto& r : scene.roots_) roots.push_back(r->GetId());
    for (ObjectId id : roots)
        if (GameObject* g = ResolveObject(id)) TearDown(*g);
    scene.loaded_ = false;
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    // The last scene in the list takes over, but never the persistent one: from [persistent, A,
    // B], unloading active B makes A active. Unloading A then leaves none, so a new Untitled scene
    // is made unless the runtime is going down.
    if (active_ == owned.get()) active_ = scenes_.size() > 1 ? scenes_.back().get() : nullptr;
    owned.reset();
    if (!active_ && !tearingDown_) CreateScene("Untitled", true);
}

void Runtime::ReplaceActiveScene(std::unique_ptr<Scene> next,
                                 const std::function<void()>& betweenScenes) {
    // With only Old loaded, the list goes from [persistent, Old] to [persistent, Untitled] as
    // UnloadScene fills the gap, then to [persistent] after the loop, and ends as [persistent,
    // next].
    if (active_ && active_ != scenes_.front().get()) UnloadScene(*active_);
    // Drop the empty placeholder scene, if any, so only real scenes stay loaded.
    for (size_t i = 1; i < scenes_.size();) {
        if (scenes_[i]->name() == "Untitled" && scenes_[i]->roots_.empty()) {
            if (active_ == scenes_[i].get()) active_ = nullptr;
            scenes_.erase(scenes_.begin() + i);
        } else {
            ++i;
        }
    }
    if (betweenScenes) betweenScenes();
    AddScene(std::move(next), true);
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> out;
    // Active scenes first, then the persistent one, as a search would visit them.
    for (size_t i = 1; i < scenes_.size(); ++i)
        if (scenes_[i]->loaded_) out.push_back(scenes_[i].get());
    out.push_back(scenes_.front().get());
    return out;
}

bool Runtime::AnyLoadedScene(FunctionRef<bool(Scene&)> visit) const {
    for (size_t i = 1; i < scenes_.size(); ++i)
        if (scenes_[i]->loaded_ && visit(*scenes_[i])) return true;
    return visit(*scenes_.front());
}

// Scenes that are not loaded take no number: in [persistent, A, B not loaded, C], A is 0, C is 1
// and the persistent scene is 2. The order must match LoadedScenes() and AnyLoadedScene().
int Runtime::LoadedSceneRank(const Scene* scene) const {
    int rank = 0;
    for (size_t i = 1; i < scenes_.size(); ++i) {
        if (!scenes_[i]->loaded_) continue;
        if (scenes_[i].get() == scene) return rank;
        ++rank;
    }
    return scene == scenes_.front().get() ? rank : 0;
}

// Moves the whole tree, since a scene lists only roots. The tree keeps its active state during the
// move, so AddRoot's refresh finds no change and runs no OnDisable or second OnEnable.
void Runtime::KeepAcrossScenes(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    Scene* from = root.scene();
    Scene& persistent = PersistentScene();
    if (from == &persistent || !from) return;
    std::unique_ptr<GameObject> owned = from->DetachRoot(root);
    if (owned) persistent.AddRoot(std::move(owned));
}

// ---------------------------------------------------------------- activation

void Runtime::RefreshActive(GameObject& g) {
    // An object is active when its own flag is on, its parent is active (for a root: its scene is
    // loaded) and no destroy is requested. Children depend on this result, so an unchanged object
    // ends the walk.
    Transform* parent = g.transform_->parent_;
    bool parentActive =
        parent ? parent->gameObject().activeInHierarchy_ : (g.scene_ && g.scene_->loaded_);
    bool now = g.activeSelf_ && parentActive && !g.IsDestroyRequested();
    if (now == g.activeInHierarchy_) {
        // No change; only wake components added since.
        if (now)
            for (size_t i = 0; i < g.components_.size(); ++i) WakeComponent(*g.components_[i]);
        return;
    }
    g.activeInHierarchy_ = now;
    ObjectId self = g.GetId();
    if (now) {
        // A component may destroy or switch off its own object while waking (a duplicate
        // singleton does); the rest of that object then stays asleep.
        for (size_t i = 0;
             i < g.components_.size() && g.activeInHierarchy_ && !g.IsDestroyRequested(); ++i)
            WakeComponent(*g.components_[i]);
    } else {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component& c = *g.components_[i];
            if (!c.enabledCalled_) continue;
            c.enabledCalled_ = false;
            c.StopAllRoutines();
            CallHook(c, "OnDisable", &Component::OnDisable);
        }
    }
    // Hooks may have deleted this object, so its id is checked before `g` is touched again. A
    // destroy request stops only the waking walk; when switching off, the children must still get
    // OnDisable, which TearDown relies on.
    if (!Object::Resolve(self) || (now && g.IsDestroyRequested())) return;
    for (ObjectId id : ChildIds(g))
        if (GameObject* child = ResolveObject(id)) RefreshActive(*child);
}

// Awake runs once, even for a disabled component of an active object; OnEnable waits until the
// component is enabled too. The conditions are read again after Awake, which may have disabled or
// destroyed it.
void Runtime::WakeComponent(Component& c) {
    GameObject& g = *c.gameObject_;
    if (c.destroyRequested_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        for (int h = 0; h < kHookCount; ++h) {
            c.hookSlots_[h] = static_cast<int32_t>(hookLists_[h].items.size());
            hookLists_[h].items.push_back(&c);
        }
        CallHook(c, "Awake", &Component::Awake);
    }
    if (g.activeInHierarchy_ && c.enabled_ && !c.enabledCalled_ && !c.destroyRequested_) {
        c.enabledCalled_ = true;
        if (!c.started_) pendingStart_.push_back(c.GetId());
        CallHook(c, "OnEnable", &Component::OnEnable);
    }
}

// An inactive object needs nothing now, as RefreshActive reads enabled_ when it wakes. Disabling
// just the component leaves its routines alone here, while switching off its object stops them.
void Runtime::OnComponentEnabledChanged(Component& c) {
    if (!c.gameObject_ || !c.gameObject_->activeInHierarchy_) return;
    if (c.enabled_) {
        WakeComponent(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        CallHook(c, "OnDisable", &Component::OnDisable);
    }
}

void Runtime::ForgetComponent(Component& c) {
    for (int h = 0; h < kHookCount; ++h) {
        HookList& list = hookLists_[h];
        const int32_t slot = c.hookSlots_[h];
        if (slot >= 0 && static_cast<size_t>(slot) < list.items.size() && list.items[slot] == &c) {
            // Nulled instead of erased: RunUpdates may be walking this list by index, and erasing
            // would shift the slots stored in the components behind it.
            list.items[slot] = nullptr;
            ++list.holes;
        }
        c.hookSlots_[h] = -1;
    }
}

void Runtime::WatchRoutines(Component& c) {
    if (c.routinesWatched_) return;
    // Lists an owner once, however many routines it starts; TickRoutines clears the flag when it
    // drops a live owner, so a later routine can list it again.
    c.routinesWatched_ = true;
    routineOwners_.push_back(c.GetId());
}

// ---------------------------------------------------------------- hooks

void Runtime::ReportException(const Component* c, const char* what, std::exception_ptr e) {
    std::string message = "unknown exception";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        message = ex.what();
    } catch (...) {
    }
    std::string who = c ? "'" + c->gameObject().Path() + "' (" + c->TypeName() + ")" : "engine";
    Log::Error(std::string("Exception in ") + what + " of " + who + ": " + message);
}

// Exceptions end here, so a failing hook does not stop the loop that called it. Callers set their
// flags beforehand, so a failed Awake or Start is not tried again.
void Runtime::CallHook(Component& c, const char* hook, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (...) {
        ReportException(&c, hook, std::current_exception());
    }
}

// ---------------------------------------------------------------- frame

void Runtime::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<ObjectId> list;
        // A Start may wake more components; their ids land in the emptied pendingStart_ and the
        // outer loop starts them in this same call.
        list.swap(pendingStart_);
        for (ObjectId id : list) {
            auto* c = static_cast<Component*>(Object::Resolve(id));
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;  // re-queued on enable
            c->started_ = true;
            CallHook(*c, "Start", &Component::Start);
        }
    }
}

void Runtime::RunUpdates(Hook hook) {
    // Both tables follow the Hook enum, so changing its order means changing theirs.
    static constexpr void (Component::*kFns[kHookCount])() = {
        &Component::Update, &Component::LateUpdate, &Component::FixedUpdate};
    static constexpr const char* kNames[kHookCount] = {"Update", "LateUpdate", "FixedUpdate"};
    const auto fn = kFns[hook];
    const uint8_t empty = static_cast<uint8_t>(1u << hook);
    HookList& list = hookLists_[hook];
    const size_t n = list.items.size();  // components woken during this pass wait for Start
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        CallHook(*c, kNames[hook], fn);
        // Still listed means still alive (a component that goes takes itself off). An empty
        // default hook stays empty: that component leaves this list.
        if (list.items[i] == c && (c->emptyHooks_ & empty)) {
            list.items[i] = nullptr;
            c->hookSlots_[hook] = -1;
            ++list.holes;
        }
    }
}

void Runtime::TickRoutines(int phase) {
    // Taken once, so an owner added during this pass is first ticked in a later one.
    size_t n = routineOwners_.size();
    for (size_t i = 0; i < n; ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(routineOwners_[i]));
        if (c && c->routines_) c->routines_->Tick(static_cast<RoutinePhase>(phase));
    }
    std::erase_if(routineOwners_, [](ObjectId id) {
        auto* c = static_cast<Component*>(Object::Resolve(id));
        if (c && c->routines_ && !c->routines_->Empty()) return false;
        if (c) c->routinesWatched_ = false;
        return true;
    });
}

void Runtime::Frame(float unscaledSeconds) {
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledSeconds;
    t.unscaledTime += unscaledSeconds;
    // The cap comes before the scale: with a maximum of 0.1 and a timeScale of 2, a frame of 0.5
    // seconds gives 0.2, while unscaledTime still advances by 0.5.
    t.deltaTime = std::min(unscaledSeconds, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    ForEachService([](Service& s) { s.OnFrameBegin(); });

    // Components that woke since the last frame start before their first fixed step.
    RunStarts();
    if (t.deltaTime > 0) {
        t.fixedAccumulator += t.deltaTime;
        const double step = t.fixedDeltaTime;
        // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 carries over. The small
        // tolerance lets a sum that rounding left just under a full step count in this frame.
        while (t.fixedAccumulator >= step * (1 - 1e-6)) {
            t.fixedAccumulator -= step;
            t.fixedTime += step;
            t.inFixedStep = true;
            RunUpdates(kFixedUpdate);
            ForEachService([](Service& s) { s.OnFixedStep(); });
            t.inFixedStep = false;
        }
    }

    // Picks up components woken in the fixed steps, so they start before their first Update. One
    // woken during Update misses this frame's LateUpdate, since it has not started.
    RunStarts();
    RunUpdates(kUpdate);
    TickRoutines(static_cast<int>(RoutinePhase::AfterUpdate));
    ForEachService([](Service& s) { s.OnAfterUpdate(); });
    RunUpdates(kLateUpdate);
    ForEachService([](Service& s) { s.OnAfterLateUpdate(); });
    ForEachService([](Service& s) { s.OnRender(); });
    TickRoutines(static_cast<int>(RoutinePhase::EndOfFrame));

    ProcessDestroys();
    while (!endOfFrame_.empty()) {
        // Swapped with a kept buffer, so that both keep their room from frame to frame.
        std::vector<std::function<void()>>& actions = runningEndOfFrame_;
        // An action may queue another: that one lands in the other buffer and runs in the next
        // round of this loop, still in this frame.
        actions.swap(endOfFrame_);
        for (auto& a : actions) {
            try {
                a();
            } catch (...) {
                ReportException(nullptr, "end-of-frame action", std::current_exception());
            }
        }
        actions.clear();
        ProcessDestroys();
    }
    ForEachService([](Service& s) { s.OnFrameEnd(); });
    // Moves slots, so it must wait until no update pass is walking the lists.
    CompactHookLists();
}

void Runtime::CompactHookLists() {
    for (int h = 0; h < kHookCount; ++h) {
        HookList& list = hookLists_[h];
        // Compacts when there are more than 8 holes and they fill over half the list: 10 of 19
        // does, 10 of 20 or 8 of 10 does not.
        if (list.holes <= 8 || list.holes * 2 <= list.items.size()) continue;
        std::erase(list.items, nullptr);
        for (size_t i = 0; i < list.items.size(); ++i)
            list.items[i]->hookSlots_[h] = static_cast<int32_t>(i);
        list.holes = 0;
    }
}

// ---------------------------------------------------------------- destroy

void Runtime::Destroy(Object& object) {
    // A repeated request is dropped, so an object is queued once. The mark acts at once, as waking
    // skips a marked object, though it lives until ProcessDestroys.
    if (object.destroyRequested_) return;
    if (auto* t = dynamic_cast<Transform*>(&object)) {
        Log::Error("Cannot destroy the Transform of '" + t->name() + "'; destroy the object");
        return;
    }
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(object.GetId());
    GameObject::NoteDestroyRequest();
}

void Runtime::AtEndOfFrame(std::function<void()> action) {
    endOfFrame_.push_back(std::move(action));
}

// Each hook answers an earlier one: OnDisable only after OnEnable, OnDestroy only after Awake and
// just once. Deleting is left to the caller.
void Runtime::TearDown(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        CallHook(c, "OnDisable", &Component::OnDisable);
    }
    c.StopAllRoutines();
    if (c.awoken_ && !c.destroyedCalled_) {
        c.destroyedCalled_ = true;
        CallHook(c, "OnDestroy", &Component::OnDestroy);
    }
}

void Runtime::TearDown(GameObject& g) {
    ObjectId self = g.GetId();
    // Makes RefreshActive find `g` inactive whatever its own flag says, which switches the tree
    // off.
    g.destroyRequested_ = true;
    // First switch the whole tree off (OnDisable), then OnDestroy everywhere.
    RefreshActive(g);
    if (!Object::Resolve(self)) return;
    struct Local {
        static void DestroyHooks(GameObject& node) {
            for (size_t i = 0; i < node.components_.size(); ++i) {
                Component& c = *node.components_[i];
                c.StopAllRoutines();
                if (c.awoken_ && !c.destroyedCalled_) {
                    c.destroyedCalled_ = true;
                    CallHook(c, "OnDestroy", &Component::OnDestroy);
                }
            }
            for (ObjectId id : ChildIds(node))
                if (GameObject* child = ResolveObject(id)) DestroyHooks(*child);
        }
    };
    Local::DestroyHooks(g);
}

void Runtime::ProcessDestroys() {
    while (!pendingDestroy_.empty()) {
        std::vector<ObjectId> list;
        list.swap(pendingDestroy_);
        // When a parent and its child are both queued, deleting the parent takes the child along,
        // and the child's id then resolves to null. Destroys requested by hooks here go to the
        // next round.
        for (ObjectId id : list) {
            Object* o = Object::Resolve(id);
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                TearDown(*g);
                if (!Object::Resolve(id)) continue;
                std::unique_ptr<GameObject> owned;
                if (Transform* p = g->transform_->parent_)
                    owned = p->DetachChild(*g);
                else if (g->scene_)
                    owned = g->scene_->DetachRoot(*g);
                // `owned` (if any) deletes the tree here; a detached object is deleted too.
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                TearDown(*c);
                if (!Object::Resolve(id)) continue;
                GameObject& owner = *c->gameObject_;
                auto& list2 = owner.components_;
                auto it =
                    std::find_if(list2.begin(), list2.end(), [&](auto& p) { return p.get() == c; });
                if (it != list2.end()) list2.erase(it);  // deletes c
                owner.NoteComponentListChange();
            }
        }
    }
}

void Destroy(Object& object) {
    Runtime::Get().Destroy(object);
}
void DontDestroyOnLoad(GameObject& object) {
    Runtime::Get().KeepAcrossScenes(object);
}

}  // namespace engine
