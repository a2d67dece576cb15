#pragma once
// UIWorldElement: a UI element that follows an object in the world, sitting 100 units
// further along z than the object it follows.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Transform;
}

namespace UI {

class UIWorldElement : public engine::Component {
public:
    /// The object followed (none: the element stays where it is).
    engine::Ref<engine::Transform> owner;

    /// Moves the element to the owner's position + (0, 0, 100), when there is an owner.
    virtual void FollowOwner();

    void Update() override;
};

}  // namespace UI
