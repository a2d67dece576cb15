#pragma once
// Names of the elf enumerations in data and dumps. Include only in .cpp files that
// register components (it brings in the reflection builder and the JSON library).

#include "Engine/Data/Reflect.h"
#include "Scripts/Elves/ElvesTypes.h"

ENGINE_ENUM_NAMES(ElvesState, "None", "Idle", "Run", "Jump_Start", "Jump_Air", "Skill", "Drop1",
                  "Drop2", "Possess", "UnPossess", "Land", "Sleep");
ENGINE_ENUM_NAMES(ElvesType, "Fei", "Feng", "Cheng", "Max");
