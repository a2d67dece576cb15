#pragma once
// Every change of scene goes through here: announce it, cover the screen with the loading
// transition, load the scene with activation held back while the window shows the
// progress, let it replace the old scene, uncover and announce completion. Lives in the
// boot scene and survives scene changes, so its loading routine runs across the change.

#include <memory>
#include <string>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Utils/MonoSingleton.h"

namespace engine {
class AsyncOperation;
class Sprite;
}  // namespace engine

namespace UI {
class UILoadTransition;
}

namespace Manager {

class SceneManager : public MonoSingleton<SceneManager> {
public:
    /// Told when a scene change is asked for, before anything else happens.
    engine::CallbackList<> OnChangeScene;
    /// Told the load progress in [0, 1] while loading, and 1 at the end.
    engine::CallbackList<float> OnProgress;
    /// Told after the transition window has closed.
    engine::CallbackList<> OnSceneLoadComplete;

    /// Nothing to set up; the boot calls it.
    void Init() {}
    /// Announces the change and starts the loading routine for scene `name`.
    /// Warning: a second request while a load runs starts a second routine; callers
    /// prevent repeated requests. Game time must run (time scale above 0).
    void LoadScene(const std::string& name);
    /// LoadScene with the active scene's name.
    void ReloadScene();
    /// The loading routine (see LoadScene).
    engine::Routine LoadSceneAsync(std::string name);
    /// A load that failed: closes the transition and shows the reason (UI::UILoadError).
    void ShowLoadFailure(const engine::AsyncOperation& operation);
    /// Tells OnProgress 1, then OnSceneLoadComplete.
    void LevelLoadComplete(const std::shared_ptr<engine::AsyncOperation>& operation);

private:
    /// In the browser the cover's picture stays decoded from one scene change to the next
    /// (decoding it again held up the frame each change began with); the desktop lets it
    /// go once the cover is gone, as the picture is big.
    void KeepCoverPicture(const UI::UILoadTransition& window);
    std::shared_ptr<engine::Sprite> keptCoverPicture;
};

}  // namespace Manager
