/*
 * Serves skeleton looks by index from a table that reflection fills.
 */
#include "Scripts/Manager/SkeletonDataManager.h"

#include "Engine/Anim/SkeletonData.h"
#include "Engine/Data/Reflect.h"

std::shared_ptr<engine::SkeletonData> SkeletonDataManager::GetSkeletonData(int index) const {
    // Both ends are checked, so -1 or an index equal to the table's size gives null instead of
    // reading outside it.
    if (index < 0 || index >= static_cast<int>(Datas.size())) return nullptr;
    return Datas[static_cast<size_t>(index)];
}

void SkeletonDataManager::Awake() {
    global = false;
    MonoSingleton<SkeletonDataManager>::Awake();
}

ENGINE_REFLECT(SkeletonDataManager) {
    type.Base<MonoSingletonBase>().Field("Datas", &SkeletonDataManager::Datas);
}
