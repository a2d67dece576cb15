/*
 * Replaces the global operator new and delete so that every allocation through these forms passes
 * Counted, which bumps a relaxed atomic total and, while tracing is on, may print the call stack.
 * Allocations reads that total, which spans all threads and never goes down, so callers take
 * differences.
 */
#include "Support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// The replaced operators below pair malloc with free; GCC cannot see that through inlined
// library code and warns about a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> gAllocations{0};
std::atomic<bool> gTracing{false};
std::atomic<long> gStacksLeft{0};
// Per thread, so an allocation made while printing a stack neither recurses into PrintStack nor
// uses up the stack budget, and other threads still trace.
thread_local bool tInTrace = false;

void PrintStack(std::size_t n) {
    tInTrace = true;
    // A stack buffer and direct writes to descriptor 2 keep the heap out of the printing.
    char line[64];
    int len = std::snprintf(line, sizeof line, "--- allocation of %zu bytes\n", n);
    if (write(2, line, static_cast<std::size_t>(len)) < 0) {
    }
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), 2);
    tInTrace = false;
}

void* Counted(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // fetch_sub returns the value before the subtraction: with 2 left, two allocations see 2 and 1
    // and print, the third sees 0 and does not.
    if (gTracing.load(std::memory_order_relaxed) && !tInTrace &&
        gStacksLeft.fetch_sub(1, std::memory_order_relaxed) > 0)
        PrintStack(n);
    // malloc(0) may return null, which operator new would take for a failure.
    return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
    if (void* p = Counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Counted(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bench {

long long Allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

void TraceAllocations(bool on) {
    static const long stacks = [] {
        const char* env = std::getenv("ELVES_ALLOC_STACKS");
        long n = env ? std::atol(env) : 0;
        if (n > 0) {
            void* warm[2];
            backtrace(warm, 2);  // loads the unwinder now, not inside a traced allocation
        }
        gStacksLeft = n;
        return n;
    }();
    if (stacks > 0) gTracing = on;
}

}  // namespace bench
