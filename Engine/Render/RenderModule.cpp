// Wires the render module into the program at start: asset loaders for pictures and
// materials, the picture prefetch for loading scenes, and the harness's screenshot and
// window hooks.

#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/PicturePrefetch.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Window/WindowLoop.h"

namespace engine {
namespace {

[[maybe_unused]] const bool g_renderModule = [] {
    RegisterSpriteLoaders();
    RegisterMaterialLoader();
#ifdef __EMSCRIPTEN__
    SceneLoading::AddPiecePreparer(ScenePicturePieces);
#else
    SceneLoading::AddPreparer(PrefetchScenePictures);
#endif
    HarnessBridge& bridge = HarnessBridge::Get();
    bridge.shot = [](const std::string& file, std::string& error) {
        if (!Runtime::Exists()) {
            error = "no game is running";
            return false;
        }
        return Renderer::Get().WriteShot(file, error);
    };
    bridge.runWindow = [](const FrameHooks& hooks) { return RunWindow(hooks); };
    return true;
}();

}  // namespace
}  // namespace engine
