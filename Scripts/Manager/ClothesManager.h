#pragma once
// ClothesManager: the roster of a level's clothes, placed as the direct children of its
// object. It listens to each piece's completion and defeat and decides the level's
// outcome: the last dry piece wins it ("任务完成！"), a piece touching a defeat area loses
// it ("任务失败！"). Either way it plays the outcome clip, opens the result window with the
// matching panel and ends the level in the HUD (the game pauses). Only the first outcome
// counts: announcements that arrive after it (a defeat contact beside the last
// completion, a second defeat contact in the same step) are ignored.

#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Utils/MonoSingleton.h"

class ClothesControl;

namespace Manager {

class ClothesManager : public MonoSingleton<ClothesManager> {
public:
    /// The level's pieces in child order (read by the drying bars).
    std::vector<engine::Ref<ClothesControl>> Clothes;
    /// Number of pieces collected: the count of completions that wins.
    int ClothesNum = 0;
    /// Completion announcements received.
    int curCompleteNum = 0;
    /// The drying bars were asked for already.
    bool hasAddBar = false;

    /// True once the level has been won or lost here.
    bool HasOutcome() const { return hasOutcome; }

    /// Belongs to its level: clears `global` before the singleton base registers it.
    void Awake() override;
    void OnDestroy() override;

protected:
    /// Clears `global` and collects the pieces.
    void OnStart() override;

private:
    friend struct ClothesManagerReflection;
    void GetLevelClothes();
    void OnClothesComplete();
    void OnDefeat();

    struct Subscription {
        engine::Ref<ClothesControl> piece;
        engine::Action::Token complete = 0;
        engine::Action::Token defeat = 0;
    };
    std::vector<Subscription> subscriptions;
    bool hasOutcome = false;
};

}  // namespace Manager
