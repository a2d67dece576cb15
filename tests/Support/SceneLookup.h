#pragma once
// Scene objects and their components by path, for test fixtures. A missing one records a
// failure naming the path and ends the test (the lookup throws; GoogleTest reports the
// exception), so a test never goes on with a null object.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Core/GameObject.h"

namespace testing_support {

/// Thrown by a failed lookup after the failure is recorded.
struct LookupFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void FailLookup(const std::string& what);

class SceneLookup {
protected:
    /// The active object at `path`.
    static engine::GameObject& Obj(const std::string& path);
    /// The component of type T on the active object at `path`.
    template <class T>
    static T& Get(const std::string& path) {
        T* t = Obj(path).template GetComponent<T>();
        if (!t) FailLookup("no " + std::string(typeid(T).name()) + " component on " + path);
        return *t;
    }
};

}  // namespace testing_support
