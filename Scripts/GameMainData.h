#pragma once
// The game-wide state: which elf the player controls now, with its change announcement,
// and the three one-shot tutorial triggers. A plain singleton: it outlives every level.

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Utils/Singleton.h"

class ElvesControl;

class GameMainData : public Singleton<GameMainData> {
public:
    /// Raised after the controlled elf changes. Subscribers of a level remove themselves
    /// when destroyed (this list outlives levels).
    engine::Action OnChangeElvesControl;

    /// The elf under control, or null; an elf of an unloaded level reads null.
    ElvesControl* curControlElves() const;
    /// Makes `elf` the controlled elf. Writing the current one does nothing; otherwise the
    /// previous elf goes Idle (unless entering or leaving clothing), then
    /// OnChangeElvesControl is raised.
    void SetCurControlElves(ElvesControl* elf);

    /// One-shot trigger of the possess tutorial step: true only in chapter 0 level 1 until
    /// cleared once.
    bool GuidePossess() const;
    void SetGuidePossess(bool v) { guidePossess = v; }
    /// One-shot trigger of the sun-gain tutorial step (chapter 0 level 1).
    bool GuideSunGain() const;
    void SetGuideSunGain(bool v) { guideSunGain = v; }
    /// One-shot trigger of the sun elf's tutorial step (chapter 2 level 1).
    bool GuideCheng() const;
    void SetGuideCheng(bool v) { guideCheng = v; }

private:
    bool guidePossess = true;
    bool guideSunGain = true;
    bool guideCheng = true;
    engine::Ref<ElvesControl> _curControlElves;
};
