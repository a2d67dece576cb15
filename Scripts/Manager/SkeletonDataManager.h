#pragma once
// SkeletonDataManager: the level's table of portrait looks for the elf list. Entries 0-2
// are the three kinds' normal looks and 3-5 their second looks, in ElvesType order.

#include <memory>
#include <vector>

#include "Scripts/Utils/MonoSingleton.h"

namespace engine {
class SkeletonData;
}

class SkeletonDataManager : public MonoSingleton<SkeletonDataManager> {
public:
    /// The looks, set in the level data.
    std::vector<std::shared_ptr<engine::SkeletonData>> Datas;

    /// Entry `index`, or none when the table has no such entry.
    std::shared_ptr<engine::SkeletonData> GetSkeletonData(int index) const;

    /// Belongs to its level: clears `global` before the singleton base registers it.
    void Awake() override;
};
