/*
 * Samples the player's sideways input once per update and stores it in `move` for other code to
 * read. Horizon decides the value in a fixed order: a pause gives 0, then a hold by the guide
 * gives 0, and only then is the axis or the stick read. Update afterwards sets how the stick's
 * knob is drawn.
 */
#include "Scripts/MoveFunction.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/FixedJoystick.h"
#include "Scripts/GuideSystem/GuideManager.h"
#include "Scripts/Manager/PauseManager.h"

void MoveFunction::Awake() {
    global = false;
    MonoSingleton<MoveFunction>::Awake();
}

void MoveFunction::Update() {
    move = Horizon();
    // A stick the guide holds back shows its knob at rest, so a finger still on it sees
    // that it does nothing for now.
    if (engine::FixedJoystick* stick = Joystick.Get()) {
        const GuideManager* guide = GuideManager::S.Get();
        stick->ShowAtRest(guide && guide->HoldsSteering(&stick->gameObject()));
    }
}

float MoveFunction::Horizon() const {
    if (Manager::PauseManager* pause = Manager::PauseManager::Instance(); pause && pause->isPaused)
        return 0;
    const engine::FixedJoystick* stick = Joystick.Get();
    // This is asked before the input source is chosen, so a hold silences the "Horizontal" axis as
    // well as the stick.
    if (const GuideManager* guide = GuideManager::S.Get();
        guide && guide->HoldsSteering(stick ? &stick->gameObject() : nullptr))
        return 0;
    if (!isJoystickControl) return engine::Input::GetAxis("Horizontal");
    return stick ? stick->Horizontal() : 0.f;
}

ENGINE_REFLECT(MoveFunction) {
    type.Base<MonoSingletonBase>()
        .Field("isJoystickControl", &MoveFunction::isJoystickControl)
        .Field("Joystick", &MoveFunction::Joystick)
        .State("move", &MoveFunction::move);
}
