#pragma once
// Routines: C++20 coroutines started on a component and resumed by the frame loop.
//
//   Routine Blink(Image& img) {           // a member of a component
//       co_await WaitForSeconds{0.5f};    // game time; stands still at time scale 0
//       co_await NextFrame{};
//       co_await WaitUntil{[&] { return ready; }};
//       co_await OtherRoutine();          // runs a nested routine to its end
//   }
//   StartRoutine(Blink(img));
//
// Warning: a routine's frame lives as long as the routine, but objects it captured by
// reference may not. Hold Ref<T> across waits, not raw pointers or references to other
// objects; members of the owning component are safe (the routine dies with it).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/RoutineFrames.h"

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;          // game or real time to resume at
        int64_t suspendedFrame = 0;   // frame of suspension (waits end on a later frame)
        std::function<bool()> until;  // true = resume
        Handle child;                 // nested routine being awaited (owned)
        std::exception_ptr error;

        // Frames are kept for reuse (Engine/Core/RoutineFrames.h).
        static void* operator new(std::size_t size) { return routine_frames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_frames::Free(frame, size);
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        struct ChildAwaiter {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
        ~promise_type();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

/// When the frame loop resumes routines waiting for a given moment.
enum class RoutinePhase { AfterUpdate, EndOfFrame };

/// The routines of one component. Owned by the component; dies with it.
class RoutineSet {
public:
    explicit RoutineSet(ObjectId owner) : owner_(owner) {}
    ~RoutineSet();

    uint64_t Start(Routine routine);
    void Stop(uint64_t serial);
    void StopAll();
    bool IsRunning(uint64_t serial) const;
    bool Empty() const { return entries_.empty(); }
    /// Resumes every routine whose wait for `phase` is over.
    void Tick(RoutinePhase phase);

private:
    struct Entry {
        uint64_t serial;
        Routine::Handle handle;
        bool stopRequested = false;
    };
    /// Resumes `h` (or the innermost child it waits for) if its wait is over.
    /// Returns true when `h` has finished.
    bool Advance(Routine::Handle h, RoutinePhase phase);
    bool Resume(Routine::Handle h);
    void Destroy(Entry& e);

    ObjectId owner_;
    uint64_t nextSerial_ = 1;
    std::vector<Entry> entries_;
    std::vector<uint64_t> scratch_;  // serials of one tick, kept to avoid per-frame allocation
    int running_ = 0;                // >0 while a routine of this set executes
};

}  // namespace engine
