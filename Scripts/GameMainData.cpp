/*
 * Holds the controlled elf and ties three tutorial flags to the level being played. Each getter
 * needs both its flag and the matching level, so a flag that is still set reads false elsewhere
 * without being cleared.
 */
#include "Scripts/GameMainData.h"

#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/Manager/LevelManager.h"

namespace {
// Chapters count from 0, levels from 1.
bool AtLevel(int chapter, int level) {
    const Manager::LevelManager& levels = Manager::LevelManager::Instance();
    return levels.CurChapter() == chapter && levels.CurLevel() == level;
}
}  // namespace

ElvesControl* GameMainData::curControlElves() const {
    return _curControlElves.Get();
}

void GameMainData::SetCurControlElves(ElvesControl* elf) {
    ElvesControl* previous = _curControlElves.Get();  // an elf that is gone reads null
    if (previous == elf) return;
    if (previous && previous->State() != ElvesState::Possess &&
        previous->State() != ElvesState::UnPossess)
        previous->SetState(ElvesState::Idle);
    // Stored before the announcement, so that a subscriber asking for the controlled elf already
    // gets the new one.
    _curControlElves = elf;
    OnChangeElvesControl.Invoke();
}

bool GameMainData::GuidePossess() const {
    return guidePossess && AtLevel(0, 1);
}

bool GameMainData::GuideSunGain() const {
    return guideSunGain && AtLevel(0, 1);
}

bool GameMainData::GuideCheng() const {
    return guideCheng && AtLevel(2, 1);
}
