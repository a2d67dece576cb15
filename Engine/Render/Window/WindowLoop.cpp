#include "Engine/Render/Window/WindowLoop.h"

#include "Engine/Core/Log.h"

namespace engine {

int RunWindow() {
    Log::Error("The window is not built yet");
    return 2;
}

}  // namespace engine
