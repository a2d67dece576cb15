#pragma once
// Counts heap allocations: the programs that link AllocationCounter.cpp replace the global
// operator new, so a benchmark can report the allocations of a steady frame.
//
// To find where a steady frame allocates, set ELVES_ALLOC_STACKS=N: the first N allocations
// made inside measured frames print their call stack to stderr (addresses as binary(+offset),
// for addr2line -f -C -e BINARY).

namespace bench {

/// Heap allocations (operator new) since the program started.
long long Allocations();

/// While on (and ELVES_ALLOC_STACKS is set), allocations print their call stacks.
void TraceAllocations(bool on);

/// Runs `frame` once per benchmark iteration and reports the heap allocations per frame
/// as the counter "allocs/frame". `input` runs before each frame, timed but not counted:
/// what a test harness does in place of the player's finger is not the game's.
template <class State, class Frame, class Input>
void MeasureFramesAndAllocations(State& state, Frame&& frame, Input&& input) {
    long long allocations = 0;
    for (auto _ : state) {
        input();
        long long before = Allocations();
        TraceAllocations(true);
        frame();
        TraceAllocations(false);
        allocations += Allocations() - before;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

template <class State, class Frame>
void MeasureFramesAndAllocations(State& state, Frame&& frame) {
    MeasureFramesAndAllocations(state, frame, [] {});
}

}  // namespace bench
