#pragma once
// Event: a designer-bound list of calls ({target, method, argument} from the data) plus
// callbacks added at run time. Buttons, toggles and sliders fire these.

#include <string>
#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Value.h"

namespace engine {

/// One bound call. `method` is "Type.Method" ("GameObject.SetActive" is built in).
/// When `dynamic`, the event's own value (a slider's value...) is passed instead of
/// `argument`.
struct BoundCall {
    Ref<GameObject> target;
    std::string targetPath;  // as written in the data, for messages and saving back
    std::string method;
    Value argument;
    bool dynamic = false;
};

/// Runs one bound call with an optional event value; problems are one log line.
void RunBoundCall(const BoundCall& call, const Value& eventValue);

template <class... Args>
class Event {
public:
    static_assert(sizeof...(Args) <= 1, "events carry at most one value");
    std::vector<BoundCall> calls;

    /// Adds a run-time listener; returns a token for RemoveListener.
    uint64_t AddListener(std::function<void(Args...)> fn, int64_t owner = 0) {
        return listeners_.Add(std::move(fn), owner);
    }
    void RemoveListener(uint64_t token) { listeners_.Remove(token); }
    void RemoveListenersOf(int64_t owner) { listeners_.RemoveOwner(owner); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int ListenerCount() const { return listeners_.Count(); }

    /// Runs the bound calls in order, then the run-time listeners.
    void Invoke(Args... args) {
        Value v = ToValue(args...);
        // Copy: a call may replace this event's owner data (e.g. load another scene).
        std::vector<BoundCall> snapshot = calls;
        for (const BoundCall& c : snapshot) RunBoundCall(c, v);
        listeners_.Invoke(args...);
    }

private:
    static Value ToValue() { return {}; }
    static Value ToValue(bool b) { return b; }
    static Value ToValue(int i) { return i; }
    static Value ToValue(float f) { return f; }
    static Value ToValue(const std::string& s) { return s; }
    CallbackList<Args...> listeners_;
};

}  // namespace engine
