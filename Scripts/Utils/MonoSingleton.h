#pragma once
// Base of the managers that are components of a scene object. With `global` on (the
// default), the first copy survives scene changes and later copies destroy themselves on
// creation; with it off, the manager belongs to its scene and is found on demand.

#include "Engine/Core/Component.h"
#include "Engine/Core/FindObjects.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

/// The non-template part, so scenes can set `global` on every manager alike.
class MonoSingletonBase : public engine::Component {
public:
    /// Survive scene changes and enforce a single instance.
    bool global = true;
};

template <class T>
class MonoSingleton : public MonoSingletonBase {
public:
    /// The registered instance; when none (never set, or destroyed), the first active T in
    /// the loaded scenes, which is then registered. Null when there is none.
    static T* Instance() {
        if (T* t = instance_.Get(); t && !t->gameObject().IsDestroyRequested()) return t;
        T* found = engine::FindObjectOfType<T>();
        instance_ = found;
        return found;
    }

protected:
    /// Called at the end of creation, unless this copy destroyed itself as a duplicate.
    virtual void OnStart() {}

    void Awake() override {
        if (global) {
            T* mine = gameObject().template GetComponent<T>();
            T* registered = instance_.Get();
            if (registered && registered != mine) {
                engine::Destroy(gameObject());
                return;
            }
            engine::DontDestroyOnLoad(gameObject());
            instance_ = mine;
        }
        OnStart();
    }

private:
    static inline engine::Ref<T> instance_;
};
