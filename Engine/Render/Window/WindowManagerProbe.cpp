/*
 * Asks the X server whether a window manager has announced itself, using Xlib functions looked up
 * by name at run time. Whatever prevents the question from being asked (no Xlib headers at build
 * time, another video driver, a missing library or function) answers true, so false comes only
 * after the display has been queried.
 */
#include "Engine/Render/Window/WindowManagerProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define ELVES_HAS_XLIB 1
#endif

namespace engine {

bool HasWindowManager(SDL_Window* window) {
#ifdef ELVES_HAS_XLIB
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return true;
    SDL_SysWMinfo info;
    // SDL reads this version to learn which struct layout the caller was built with; without it
    // the query below fails.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    // Xlib as SDL loaded it (see DisplayLoss.cpp): no link dependency.
    static void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return true;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using RootOf = Window (*)(Display*);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                unsigned long*, unsigned long*, unsigned char**);
    using FreeData = int (*)(void*);
    auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
    auto root = reinterpret_cast<RootOf>(SDL_LoadFunction(xlib, "XDefaultRootWindow"));
    auto get = reinterpret_cast<GetProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
    auto release = reinterpret_cast<FreeData>(SDL_LoadFunction(xlib, "XFree"));
    if (!intern || !root || !get || !release) return true;
    Display* d = info.info.x11.display;
    // A compliant window manager keeps _NET_SUPPORTING_WM_CHECK on the root window.
    Atom check = intern(d, "_NET_SUPPORTING_WM_CHECK", True);
    // The True above forbids creating the atom, so None means no client has ever used that name.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status =
        get(d, root(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data);
    // A missing property still returns Success, but with type None and count 0, so all three tests
    // are needed.
    bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) release(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace engine
