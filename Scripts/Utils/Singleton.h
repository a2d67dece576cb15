#pragma once
// Base of plain managers created on first use and kept for the whole process.

#include <memory>

template <class T>
class Singleton {
public:
    /// The one instance, created with T's parameterless construction on first access.
    static T& Instance() {
        if (!instance_) instance_ = std::make_unique<T>();
        return *instance_;
    }

    /// Starts over with a fresh instance. Only for tests that need a clean process state.
    static void ResetForTests() { instance_.reset(); }

private:
    static inline std::unique_ptr<T> instance_;
};
