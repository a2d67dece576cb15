#pragma once
// The elf kinds and the states an elf's controller moves through. Values are stored in
// level data and dumps, so they never change.

#include <cstdint>

enum class ElvesState : int32_t {
    None = 0,
    Idle = 1,
    Run = 2,
    Jump_Start = 3,
    Jump_Air = 4,
    Skill = 5,
    Drop1 = 6,
    Drop2 = 7,
    Possess = 8,
    UnPossess = 9,
    Land = 10,
    Sleep = 11,
};

/// The elf kinds. `Max` is the number of kinds, not a kind.
enum class ElvesType : int32_t { Fei = 0, Feng = 1, Cheng = 2, Max = 3 };
