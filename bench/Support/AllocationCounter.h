#pragma once
// Counts heap allocations: the programs that link AllocationCounter.cpp replace the global
// operator new, so a benchmark can report the allocations of a steady frame.

namespace bench {

/// Heap allocations (operator new) since the program started.
long long Allocations();

}  // namespace bench
