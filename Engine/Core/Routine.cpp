/*
 * Drives coroutines as cooperative routines. A co_await reaches an await_transform overload, which
 * records in the promise what to wait for; RoutineSet::Tick later tests that record through
 * Advance and continues the coroutine through Resume. A nested routine hangs off its parent's
 * promise, so one entry in the set drives the whole chain. While a routine executes, running_ is
 * above zero and stops are only marked, because a coroutine must be suspended before it is
 * destroyed.
 */
#include "Engine/Core/Routine.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Runtime.h"

namespace engine {
namespace {
// Without a Runtime the frame number and both clocks read 0.
int64_t Frame() {
    return Runtime::Exists() ? Runtime::Get().time().frameCount : 0;
}
double GameTime() {
    return Runtime::Exists() ? Runtime::Get().time().time : 0;
}
double RealTime() {
    return Runtime::Exists() ? Runtime::Get().time().unscaledTime : 0;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed first and the source is emptied below, so each frame
        // keeps a single owner.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::promise_type::~promise_type() {
    // The child's own promise does the same for its child, so destroying the outermost routine
    // frees the whole chain.
    if (child) child.destroy();
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameSeconds;
    // The deadline is fixed at suspension: 0.5 seconds awaited at game time 10 ends in the first
    // AfterUpdate tick at 10.5 or later.
    resumeAt = GameTime() + w.seconds;
    suspendedFrame = Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealSeconds;
    resumeAt = RealTime() + w.seconds;
    suspendedFrame = Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    suspendedFrame = Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    suspendedFrame = Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    until = std::move(w.condition);
    suspendedFrame = Frame();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::Until;
    auto cond = std::move(w.condition);
    // Inverting the condition lets WaitWhile share the Until case in Advance.
    until = [cond] { return !cond(); };
    suspendedFrame = Frame();
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine childRoutine) {
    Handle h = childRoutine.Release();
    // An awaiter made with true is ready at once, so the parent carries on without suspending.
    if (!h) return {true};
    h.resume();  // a nested routine runs at once up to its first wait
    if (h.done()) {
        // Copied out first, because destroying the frame also destroys the promise that holds it.
        // Rethrowing here raises the child's error inside the parent, at its co_await.
        std::exception_ptr e = h.promise().error;
        h.destroy();
        if (e) std::rethrow_exception(e);
        return {true};
    }
    child = h;
    wait = WaitKind::Child;
    return {false};
}

// ---------------------------------------------------------------- RoutineSet

RoutineSet::~RoutineSet() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

bool RoutineSet::Resume(Routine::Handle h) {
    // Cleared before running; the next co_await that suspends sets it again.
    h.promise().wait = WaitKind::None;
    // A counter rather than a flag, since a running routine may start another in the same set and
    // nest this call.
    ++running_;
    h.resume();
    --running_;
    if (h.done()) {
        if (h.promise().error) {
            auto* owner = static_cast<Component*>(Object::Resolve(owner_));
            Runtime::ReportException(owner, "routine", h.promise().error);
        }
        return true;
    }
    return false;
}

// Runs the routine at once up to its first wait. The result is its serial, even if it has already
// finished, or 0 if it was stopped during that first run.
uint64_t RoutineSet::Start(Routine routine) {
    Routine::Handle h = routine.Release();
    uint64_t serial = nextSerial_++;
    entries_.push_back(Entry{serial, h, false});
    bool done = Resume(h);
    // The first run may have stopped routines (even this one); find it again by serial.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].serial != serial) continue;
        if (done || entries_[i].stopRequested) {
            Destroy(entries_[i]);
            entries_.erase(entries_.begin() + i);
            return done ? serial : 0;
        }
        return serial;
    }
    return serial;
}

void RoutineSet::Destroy(Entry& e) {
    if (e.handle) e.handle.destroy();
    // Cleared so that a second call, or the set's destructor, does not destroy the frame twice.
    e.handle = nullptr;
}

void RoutineSet::Stop(uint64_t serial) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].serial != serial) continue;
        // Applies whichever routine of the set is executing, so stopping a sleeping one is put off
        // too. IsRunning reports a marked entry as stopped right away. An unknown serial does
        // nothing.
        if (running_ > 0) {
            entries_[i].stopRequested = true;  // destroyed once it suspends
        } else {
            Destroy(entries_[i]);
            entries_.erase(entries_.begin() + i);
        }
        return;
    }
}

void RoutineSet::StopAll() {
    if (running_ > 0) {
        for (Entry& e : entries_) e.stopRequested = true;
        return;
    }
    for (Entry& e : entries_) Destroy(e);
    entries_.clear();
}

bool RoutineSet::IsRunning(uint64_t serial) const {
    for (const Entry& e : entries_)
        if (e.serial == serial && !e.stopRequested) return true;
    return false;
}

bool RoutineSet::Advance(Routine::Handle h, RoutinePhase phase) {
    auto& p = h.promise();
    int64_t frame = Frame();
    bool ready = false;
    switch (p.wait) {
        case WaitKind::None:
            ready = true;
            break;
        case WaitKind::GameSeconds:
            // The small slack accepts a deadline missed only by rounding. There is no frame check,
            // so a wait of zero seconds can end in the same frame.
            ready = phase == RoutinePhase::AfterUpdate && GameTime() >= p.resumeAt - 1e-9;
            break;
        case WaitKind::RealSeconds:
            ready = phase == RoutinePhase::AfterUpdate && RealTime() >= p.resumeAt - 1e-9;
            break;
        case WaitKind::NextFrame:
            // Suspended in frame 7, a routine continues in frame 8 at the earliest.
            ready = phase == RoutinePhase::AfterUpdate && frame > p.suspendedFrame;
            break;
        case WaitKind::EndOfFrame:
            ready = phase == RoutinePhase::EndOfFrame;
            break;
        case WaitKind::Until:
            if (phase == RoutinePhase::AfterUpdate && frame > p.suspendedFrame) {
                try {
                    // An empty condition counts as met.
                    ready = !p.until || p.until();
                } catch (...) {
                    auto* owner = static_cast<Component*>(Object::Resolve(owner_));
                    Runtime::ReportException(owner, "routine wait condition",
                                             std::current_exception());
                    // A condition that throws ends the routine: it is reported as finished without
                    // being resumed.
                    return true;
                }
            }
            break;
        case WaitKind::Child: {
            // The innermost routine is tested first. When it finishes, its parent resumes within
            // this same tick, and an error it raised on the way has already been reported by
            // Resume.
            bool childDone = Advance(p.child, phase);
            if (!childDone) return false;
            p.child.destroy();
            // Must be cleared before the parent resumes, or the promise destructor would destroy
            // the child again.
            p.child = nullptr;
            ready = true;
            break;
        }
    }
    if (!ready) return false;
    return Resume(h);
}

void RoutineSet::Tick(RoutinePhase phase) {
    // Routines started during this tick wait for the next one.
    scratch_.clear();
    // Serials are copied because entries_ may grow or shrink while routines run, which makes
    // indexes and references into it stale.
    for (const Entry& e : entries_) scratch_.push_back(e.serial);
    for (size_t k = 0; k < scratch_.size(); ++k) {
        uint64_t serial = scratch_[k];
        size_t i = 0;
        while (i < entries_.size() && entries_[i].serial != serial) ++i;
        if (i == entries_.size() || entries_[i].stopRequested) continue;
        Routine::Handle h = entries_[i].handle;
        bool done = Advance(h, phase);
        // Advance may have started or stopped routines; look the entry up again.
        i = 0;
        while (i < entries_.size() && entries_[i].serial != serial) ++i;
        // The entry can be gone by now, and its handle with it.
        if (i == entries_.size()) continue;
        if (done) {
            Destroy(entries_[i]);
            entries_.erase(entries_.begin() + i);
        }
    }
    // Removes what Stop and StopAll could only mark while a routine was executing.
    std::erase_if(entries_, [this](Entry& e) {
        if (!e.stopRequested) return false;
        Destroy(e);
        return true;
    });
}

}  // namespace engine
