#pragma once
// ElvesManager: the level's roster of elves. It sits on the object whose direct children
// are the level's elves, collects them at the end of the level's first frame (once every
// component has woken and the elf list has subscribed) and announces that the roster is
// ready. It never picks an elf: the player does, in the elf list.

#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Scripts/Utils/MonoSingleton.h"

class ElvesControl;

class ElvesManager : public MonoSingleton<ElvesManager> {
public:
    /// Set in the level data; nothing reads it.
    engine::Ref<ElvesControl> defaultElf;
    /// The level's elves in child order (entries given in the data stay in front).
    std::vector<engine::Ref<ElvesControl>> Elves;
    /// Raised once, when Elves has been filled.
    engine::Action OnFindElves;

    /// Appends the elf controller of every direct child (in child order), then raises
    /// OnFindElves. Children without one, and grandchildren, are skipped.
    void GetLevelElves();

    /// Belongs to its level: clears `global` before the singleton base registers it.
    void Awake() override;

protected:
    void OnStart() override;

private:
    engine::Routine CollectAtEndOfFrame();
};
