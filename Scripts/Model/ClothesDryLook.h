#pragma once
// ClothesDryLook: swaps a piece of clothing's picture for its dry one when the piece
// completes. Wet and dry pictures of a kind have the same size and pivot, so the drying
// check points stay where they were.

#include <memory>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Sprite;
}
class ClothesControl;

class ClothesDryLook : public engine::Component {
public:
    /// The dry picture.
    std::shared_ptr<engine::Sprite> dryPicture;

    void Start() override;
    void OnDestroy() override;

private:
    void ShowDry();
    engine::Ref<ClothesControl> piece_;
    engine::Action::Token token_ = 0;
};
