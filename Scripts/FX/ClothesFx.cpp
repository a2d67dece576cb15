/*
 * Watches the ClothesControl on the same object in two ways: Update polls isFalling to catch a
 * landing, while drying arrives through the OnComplete callback. Without that component piece_
 * stays empty and nothing is shown.
 */
#include "Scripts/FX/ClothesFx.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/ParticleSystem.h"
#include "Scripts/FX/FXManager.h"
#include "Scripts/FX/ParticleEmit.h"
#include "Scripts/Model/ClothesControl.h"

void ClothesFx::Start() {
    ClothesControl* piece = GetComponent<ClothesControl>();
    if (!piece) return;
    piece_ = piece;
    // The callback holds a Ref instead of a bare this, so it can check that the component still
    // exists before using it.
    engine::Ref<ClothesFx> self(this);
    token_ = piece->OnComplete.Add([self] {
        if (ClothesFx* fx = self.Get()) fx->ShowDry();
    });
}

void ClothesFx::OnDestroy() {
    if (ClothesControl* piece = piece_.Get()) piece->OnComplete.Remove(token_);
}

void ClothesFx::Update() {
    const ClothesControl* piece = piece_.Get();
    if (!piece) return;
    // The landing test holds only on the first Update after a fall, which is why wasFalling_ is
    // stored last.
    if (wasFalling_ && !piece->isFalling && !landEffect.empty())
        if (FXManager* fx = FXManager::Instance()) {
            const engine::Transform* hang = piece->dragPoint.Get();
            engine::Vector3 at = (hang ? *hang : transform()).position();
            fx->PlayEffect(landEffect, {at.x, at.y}, false, nullptr);
        }
    wasFalling_ = piece->isFalling;
}

void ClothesFx::ShowDry() {
    if (ParticleEmit* emit = GetComponent<ParticleEmit>()) emit->SetEnabled(false);
    if (engine::ParticleSystem* wet = GetComponent<engine::ParticleSystem>()) wet->Stop();
    // An empty name drops only the sparkle; the drips have been stopped by now.
    if (dryEffect.empty()) return;
    if (FXManager* fx = FXManager::Instance()) {
        engine::Vector3 at = transform().position();
        fx->PlayEffect(dryEffect, {at.x, at.y}, false, &transform());
    }
}

ENGINE_REFLECT(ClothesFx) {
    type.Field("landEffect", &ClothesFx::landEffect).Field("dryEffect", &ClothesFx::dryEffect);
}
