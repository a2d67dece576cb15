/*
 * Detects a level scene that woke without a UIManager, reads chapter and level from its name and
 * restarts through the boot scene.
 */
#include "Scripts/Manager/DirectLevelStart.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/SceneLoading.h"
#include "Scripts/Manager/LevelManager.h"
#include "Scripts/UI/UIManager.h"

namespace {
constexpr const char* kBootScene = "GameStart";
}

void DirectLevelStart::Awake() {
    if (UI::UIManager::Instance()) return;  // the boot ran: a normal level start
    engine::Scene* scene = gameObject().scene();
    int chapter = 0, level = 0;
    // A scene whose name is not a level name is left running as it is.
    if (!scene || !Manager::LevelManager::ParseLevelSceneName(scene->name(), chapter, level))
        return;
    engine::Log::Info("Level " + scene->name() + " opened directly: starting it through the boot");
    // Stored before the load begins, so the request is waiting when the boot scene asks for it.
    Manager::LevelManager::Instance().RequestDirectStart(chapter, level);
    engine::SceneLoading::LoadSceneAsync(kBootScene);
}

ENGINE_REFLECT(DirectLevelStart) {
    type.Base<engine::Component>();
}
