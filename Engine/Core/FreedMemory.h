#pragma once
// Hands memory the program has freed back to the system. The C library keeps freed blocks
// for reuse, and blocks freed by the picture decoding threads stay in those threads' pools:
// after a scene change released the old scene's pictures, the process would still hold
// their pages.

namespace engine {

/// Returns whole free pages of every allocation pool to the system (where the C library
/// can; elsewhere nothing happens). Costs a walk over the free blocks: call it at scene
/// changes, not per frame.
void ReturnFreedMemory();

}  // namespace engine
