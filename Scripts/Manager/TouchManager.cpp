#include "Scripts/Manager/TouchManager.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Scripts/FX/FXManager.h"
#include "Scripts/Manager/PauseManager.h"

namespace Manager {
namespace {
void ShowTouch(engine::Camera& camera, engine::Vector2 screen) {
    engine::Vector3 world = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    if (FXManager* fx = FXManager::Instance())
        fx->PlayEffect("fx_touch", {world.x, world.y}, false, nullptr);
}
}  // namespace

void TouchManager::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // The pause manager is looked for only on a click: the menu has none, and searching for
    // it every frame was half of an idle menu frame.
    if (engine::Input::GetMouseButtonDown(0) && !engine::Input::MouseEventFromTouch(0)) {
        PauseManager* pause = PauseManager::Instance();
        if (pause && pause->isPaused) {
            engine::Vector3 mouse = engine::Input::mousePosition();
            ShowTouch(*camera, {mouse.x, mouse.y});
        }
    }
    if (engine::Input::touchCount() > 0) {
        engine::Touch first = engine::Input::GetTouch(0);
        if (first.phase == engine::TouchPhase::Began) ShowTouch(*camera, first.position);
    }
}

ENGINE_REFLECT(TouchManager) {
    type.Base<MonoSingletonBase>();
}

}  // namespace Manager
