/*
 * Registers both fields for reflection by name; no behaviour lives here.
 */
#include "Engine/Physics/Rigidbody.h"

#include "Engine/Data/Reflect.h"

namespace engine {

ENGINE_REFLECT(Rigidbody) {
    type.Field("isKinematic", &Rigidbody::isKinematic).Field("useGravity", &Rigidbody::useGravity);
}

}  // namespace engine
