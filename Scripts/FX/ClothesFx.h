#pragma once
// ClothesFx: the effects a piece of clothing shows: a puff of dust where it lands after a
// fall ("fx_land") and a sparkle that follows it once it is dry ("fx_dry"), when its drips
// (a ParticleEmit and its particle system on the piece) stop for good. It sits on the piece
// beside its ClothesControl and spawns through the scene's FXManager.

#include <string>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

class ClothesControl;

class ClothesFx : public engine::Component {
public:
    /// The effect where the piece lands.
    std::string landEffect = "fx_land";
    /// The effect shown on the piece when it is dry.
    std::string dryEffect = "fx_dry";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowDry();
    engine::Ref<ClothesControl> piece_;
    engine::Action::Token token_ = 0;
    bool wasFalling_ = false;
};
