// Sound stops while the program is in the background (window minimised or hidden) and
// resumes in place when it returns; the window backend announces both through AppLifecycle.

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/AppLifecycle.h"
#include "Engine/Core/Runtime.h"

namespace engine {
namespace {

void SetAudioPaused(bool paused) {
    if (!Runtime::Exists()) return;
    if (AudioSystem* audio = Runtime::Get().FindService<AudioSystem>()) audio->SetPaused(paused);
}

[[maybe_unused]] const bool g_audioFollowsLifecycle = [] {
    AppLifecycle& app = AppLifecycle::Get();
    app.onEnterBackground.Add([] { SetAudioPaused(true); });
    app.onEnterForeground.Add([] { SetAudioPaused(false); });
    return true;
}();

}  // namespace
}  // namespace engine
