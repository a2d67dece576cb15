#pragma once
// The program going to the background and coming back (window minimised or hidden, the
// platform's background notice). The window backend raises these; modules that must react
// (audio mutes, the preference store saves) subscribe without the window knowing them.

#include "Engine/Core/CallbackList.h"

namespace engine {

struct AppLifecycle {
    /// Raised once when the program leaves the foreground: game time stops after it.
    CallbackList<> onEnterBackground;
    /// Raised once when it returns, before game time runs again.
    CallbackList<> onEnterForeground;

    /// True between the two announcements.
    bool InBackground() const { return inBackground_; }
    /// Backends: announces a change; repeated notices of the same state are ignored.
    void SetInBackground(bool background) {
        if (background == inBackground_) return;
        inBackground_ = background;
        if (background)
            onEnterBackground.Invoke();
        else
            onEnterForeground.Invoke();
    }

    static AppLifecycle& Get() {
        static AppLifecycle lifecycle;
        return lifecycle;
    }

private:
    bool inBackground_ = false;
};

}  // namespace engine
