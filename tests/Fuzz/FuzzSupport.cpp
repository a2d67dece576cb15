/*
 * Stops the engine log's echo and empties what it holds.
 */
#include "FuzzSupport.h"

#include "Engine/Core/Log.h"

namespace fuzz {

void QuietLog() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
}

}  // namespace fuzz
