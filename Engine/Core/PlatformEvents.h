#pragma once
// The raw events of the window (SDL_Event), handed to modules other than input (which the
// window feeds directly) without the window backend or this header depending on them. The pointer
// is valid only during the call; cast it to `const SDL_Event*` in a .cpp file that includes SDL.

#include <string>

#include "Engine/Core/CallbackList.h"

namespace engine {

struct PlatformEvents {
    /// Called for every event the window loop takes from SDL, in order, before the frame.
    CallbackList<const void*> listeners;
    /// Called with the file of every screenshot the window saved (F12), after it is written.
    CallbackList<const std::string&> screenshotSaved;

    static PlatformEvents& Get() {
        static PlatformEvents events;
        return events;
    }
};

}  // namespace engine
