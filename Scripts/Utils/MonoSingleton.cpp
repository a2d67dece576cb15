/*
 * Registers `global` once, for managers that reflect this base.
 */
#include "Scripts/Utils/MonoSingleton.h"

#include "Engine/Data/Reflect.h"

ENGINE_REFLECT(MonoSingletonBase) {
    type.Field("global", &MonoSingletonBase::global);
}
