#include "Engine/Core/RoutineFrames.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ELVES_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ELVES_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ELVES_POISON(p, n) ((void)(p), (void)(n))
#define ELVES_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::routine_frames {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept; larger ones are not

struct FreeFrame {
    FreeFrame* next;
};

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

// Plain data, so it stays readable after the thread's other objects are gone (routines of
// objects destroyed late then free their frames directly).
thread_local FreeFrame* tHeads[kClasses] = {};
thread_local bool tEnded = false;

struct FreeOnThreadEnd {
    ~FreeOnThreadEnd() {
        tEnded = true;
        for (std::size_t c = 0; c < kClasses; ++c)
            while (FreeFrame*& head = tHeads[c]) {
                FreeFrame* f = head;
                ELVES_UNPOISON(f, (c + 1) * kGrain);
                head = f->next;
                ::operator delete(f);
            }
    }
};

/// The free list for class `c`, or null once the thread is ending.
FreeFrame** ListFor(std::size_t c) {
    if (tEnded) return nullptr;
    thread_local FreeOnThreadEnd freeOnEnd;
    (void)freeOnEnd;
    return &tHeads[c];
}

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    FreeFrame** head = c < kClasses ? ListFor(c) : nullptr;
    if (!head) return ::operator new(size);
    if (!*head) return ::operator new((c + 1) * kGrain);
    FreeFrame* f = *head;
    ELVES_UNPOISON(f, (c + 1) * kGrain);
    *head = f->next;
    return f;
}

void Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    FreeFrame** head = c < kClasses ? ListFor(c) : nullptr;
    if (!head) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = *head;
    *head = f;
    ELVES_POISON(reinterpret_cast<char*>(f) + sizeof(FreeFrame),
                 (c + 1) * kGrain - sizeof(FreeFrame));
}

}  // namespace engine::routine_frames
