/*
 * Copies the owner's position onto the element in Update. A class that overrides Update, as
 * UIClothesBar does, must call FollowOwner itself or the element stays put.
 */
#include "Scripts/UI/WorldElement/UIWorldElement.h"

#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"

namespace UI {

void UIWorldElement::FollowOwner() {
    if (engine::Transform* o = owner.Get())
        transform().SetPosition(o->position() + engine::Vector3{0, 0, 100});
}

void UIWorldElement::Update() {
    FollowOwner();
}

ENGINE_REFLECT(UIWorldElement) {
    type.Base<engine::Component>()
        .Field("owner", &UIWorldElement::owner)
        .Method("FollowOwner", &UIWorldElement::FollowOwner);
}

}  // namespace UI
