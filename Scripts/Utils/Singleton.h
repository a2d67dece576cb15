#pragma once
// Base of plain managers created on first use and kept while the runtime lives: each new
// runtime (the program's, or one per test) starts without them.

#include <memory>

#include "Engine/Core/ProcessState.h"

template <class T>
class Singleton {
public:
    /// The one instance, created with T's parameterless construction on first access.
    static T& Instance() {
        if (!instance_) {
            [[maybe_unused]] static const bool registered =
                (engine::ProcessState::Register(+[] { instance_.reset(); }), true);
            instance_ = std::make_unique<T>();
        }
        return *instance_;
    }

    /// Starts over with a fresh instance. Only for tests that need a clean process state.
    static void ResetForTests() { instance_.reset(); }

private:
    static inline std::unique_ptr<T> instance_;
};
