#pragma once
// Names of TextAnchor values in data files. Include in .cpp files that reflect a TextAnchor
// field (it brings in the reflection builder), so every file reads them the same way.

#include "Engine/Data/Reflect.h"
#include "Engine/UI/TextAnchor.h"

ENGINE_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                  "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
