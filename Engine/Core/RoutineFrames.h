#pragma once
// Where routine (coroutine) frames live. Routines start and end all through play (a piece
// entering a trigger starts an easing routine): freed frames wait in lists by size for the
// next routine of that size, so a steady frame allocates none. Each thread keeps its own
// lists and frees them when it ends. In sanitizer builds the kept frames are poisoned, so a
// use after the routine ended is still reported.

#include <cstddef>

namespace engine::routine_frames {

void* Allocate(std::size_t size);
void Free(void* frame, std::size_t size) noexcept;

}  // namespace engine::routine_frames
