/*
 * Subscribes to the OnComplete of the clothing on the same object and, when that is raised, gives
 * the clothing's renderer the dry sprite; the token kept by Start lets OnDestroy unsubscribe.
 */
#include "Scripts/Model/ClothesDryLook.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Model/ClothesControl.h"

void ClothesDryLook::Start() {
    ClothesControl* piece = GetComponent<ClothesControl>();
    if (!piece) return;
    piece_ = piece;
    // The callback captures a Ref and checks it on each call instead of relying on a raw `this`.
    engine::Ref<ClothesDryLook> self(this);
    token_ = piece->OnComplete.Add([self] {
        if (ClothesDryLook* look = self.Get()) look->ShowDry();
    });
}

void ClothesDryLook::OnDestroy() {
    if (ClothesControl* piece = piece_.Get()) piece->OnComplete.Remove(token_);
}

void ClothesDryLook::ShowDry() {
    ClothesControl* piece = piece_.Get();
    engine::SpriteRenderer* picture = piece ? piece->clothes.Get() : nullptr;
    if (picture && dryPicture) picture->sprite = dryPicture;
}

ENGINE_REFLECT(ClothesDryLook) {
    type.Base<engine::Component>().Field("dryPicture", &ClothesDryLook::dryPicture);
}
