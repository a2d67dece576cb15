/*
 * Stops and resumes the game by setting fixed time scales, so pauses do not stack: one UnPauseGame
 * ends the pause however often PauseGame was called.
 */
#include "Scripts/Manager/PauseManager.h"

#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"

namespace Manager {

void PauseManager::PauseGame() {
    isPaused = true;
    engine::Time::SetTimeScale(0);
}

void PauseManager::UnPauseGame() {
    isPaused = false;
    engine::Time::SetTimeScale(1);
}

ENGINE_REFLECT(PauseManager) {
    type.Base<MonoSingletonBase>()
        .Field("isPaused", &PauseManager::isPaused)
        .Method("PauseGame", &PauseManager::PauseGame)
        .Method("UnPauseGame", &PauseManager::UnPauseGame);
}

}  // namespace Manager
