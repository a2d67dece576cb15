#include "Scripts/Manager/ElvesManager.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Scripts/Elves/ElvesControl.h"

void ElvesManager::Awake() {
    global = false;
    MonoSingleton<ElvesManager>::Awake();
}

void ElvesManager::OnStart() {
    StartRoutine(CollectAtEndOfFrame());
}

engine::Routine ElvesManager::CollectAtEndOfFrame() {
    // By the end of the frame every component of the scene has woken: the elf list has
    // subscribed and each elf has read its start values.
    co_await engine::EndOfFrame{};
    GetLevelElves();
}

void ElvesManager::GetLevelElves() {
    engine::Transform& me = transform();
    for (int i = 0; i < me.childCount(); ++i)
        if (ElvesControl* elf = me.GetChild(i).gameObject().GetComponent<ElvesControl>())
            Elves.emplace_back(elf);
    OnFindElves.Invoke();
}

ENGINE_REFLECT(ElvesManager) {
    type.Base<MonoSingletonBase>()
        .Field("defaultElf", &ElvesManager::defaultElf)
        .Field("Elves", &ElvesManager::Elves);
}
