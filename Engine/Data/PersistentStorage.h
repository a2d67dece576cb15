#pragma once
// Where the player's files outlive the program. On the desktop the data folder is already
// on disk; in the browser it is a memory file system mirrored into IndexedDB, so each save
// must be copied out before a reload or a closed tab can lose it.

namespace engine {

/// Copies what was written to the data folder into lasting storage; a no-op on the desktop.
void FlushPersistentStorage();

}  // namespace engine
