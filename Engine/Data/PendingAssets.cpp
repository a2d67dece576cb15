/*
 * Cached assets fill their fields first and leave the list; the rest load later.
 */
#include "Engine/Data/PendingAssets.h"

namespace engine {

void PendingAssets::TakeCached() {
    std::erase_if(loads_, [](const Load& load) { return load(true); });
}

void PendingAssets::LoadRest() {
    for (const Load& load : loads_) load(false);
    loads_.clear();
}

}  // namespace engine
