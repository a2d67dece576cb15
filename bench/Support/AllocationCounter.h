#pragma once
// Counts heap allocations: the programs that link AllocationCounter.cpp replace the global
// operator new, so a benchmark can report the allocations of a steady frame.

namespace bench {

/// Heap allocations (operator new) since the program started.
long long Allocations();

/// Runs `frame` once per benchmark iteration and reports the heap allocations per frame
/// as the counter "allocs/frame".
template <class State, class Frame>
void MeasureFramesAndAllocations(State& state, Frame&& frame) {
    long long allocations = 0;
    for (auto _ : state) {
        long long before = Allocations();
        frame();
        allocations += Allocations() - before;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace bench
