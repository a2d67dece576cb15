#include "Engine/Render/Window/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Data/Preferences.h"

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define ELVES_HAS_XLIB 1
#endif

namespace engine {
namespace {

std::atomic<bool> g_lost{false};

#ifdef ELVES_HAS_XLIB
// Xlib is the library SDL already loaded for its X11 driver; it is reached through SDL's
// loader so the program does not link it (and runs on displays without it).
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using SyncFunction = int (*)(Display*, Bool);

Display* g_display = nullptr;
SyncFunction g_sync = nullptr;

// A request on a window or drawable that no longer exists: the window was destroyed by
// someone else. Every other error is logged and ignored; none may end the program.
int OnXError(Display*, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable) {
        if (!g_lost.exchange(true)) Log::Warning("The window was closed from outside: quitting");
    } else {
        static std::atomic<int> reported{0};
        if (reported++ < 3)
            Log::Warning("X error " + std::to_string(int(e->error_code)) + " (request " +
                         std::to_string(int(e->request_code)) + ") ignored");
    }
    return 0;
}

// The connection itself is gone. Xlib exits after this handler returns, so the settings
// are saved here and the program ends with code 0, as a normal quit would.
int OnXIoError(Display*) {
    Log::Warning("The display connection was lost: quitting");
    PlayerPrefs::Close();
    Log::OpenFile("");
    std::_Exit(0);
}
#endif

}  // namespace

void WatchDisplayLoss(SDL_Window* window) {
#ifdef ELVES_HAS_XLIB
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_display = info.info.x11.display;
    static void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return;
    auto setError = reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(xlib, "XSetErrorHandler"));
    auto setIo = reinterpret_cast<SetIoErrorHandler>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"));
    g_sync = reinterpret_cast<SyncFunction>(SDL_LoadFunction(xlib, "XSync"));
    if (setError) setError(OnXError);
    if (setIo) setIo(OnXIoError);
#else
    (void)window;
#endif
}

void SettleDisplay() {
#ifdef ELVES_HAS_XLIB
    if (g_display && g_sync) g_sync(g_display, False);
    g_display = nullptr;
#endif
}

bool DisplayLost() {
    return g_lost.load();
}

}  // namespace engine
