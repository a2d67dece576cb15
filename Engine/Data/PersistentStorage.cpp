#include "Engine/Data/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void FlushPersistentStorage() {
#ifdef __EMSCRIPTEN__
    // The page mounted IndexedDB at SDL's data folder root before main(); the copy runs in
    // the background and reports a failure on the console.
    EM_ASM({
        FS.syncfs(
            false, function(err) {
                if (err)
                    console.warn('Preferences: cannot copy the saves to browser storage: ' + err);
            });
    });
#endif
}

}  // namespace engine
