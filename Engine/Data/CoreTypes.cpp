// Reflection of the core types every scene uses.
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"

namespace engine {

ENGINE_REFLECT(Transform) {
    type.Field("localPosition", &Transform::localPosition)
        .Field("localRotation", &Transform::localRotation)
        .Field("localScale", &Transform::localScale);
}

}  // namespace engine
