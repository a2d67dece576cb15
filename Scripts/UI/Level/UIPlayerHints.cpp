#include "Scripts/UI/Level/UIPlayerHints.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/KeyShortcut.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/GuideSystem/GuideManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/Interact/ClothesInteract.h"

namespace UI {
namespace {

void CollectKeyHints(engine::Transform& t, std::vector<engine::Ref<engine::GameObject>>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform& child = t.GetChild(i);
        if (child.gameObject().name == "KeyHint") out.emplace_back(&child.gameObject());
        CollectKeyHints(child, out);
    }
}

}  // namespace

ClothesControl* UIPlayerHints::PossessTarget(const ElvesControl& elf) {
    // The same conditions PossessClothes checks, so the mark never promises more.
    if (elf.isPossessing || elf.hasPossessed() || !elf.grounded() || elf.CurPossessNum < 1)
        return nullptr;
    auto* target = dynamic_cast<ClothesInteract*>(elf.CloseInteract());
    return target ? target->control.Get() : nullptr;
}

void UIPlayerHints::Start() {
    group_ = gameObject().GetComponent<engine::CanvasGroup>();
    CollectKeyHints(transform(), keyHints_);
    for (engine::KeyShortcut* k : gameObject().GetComponentsInChildren<engine::KeyShortcut>(true)) {
        if (!k->key.empty()) keys_.push_back(k->key);
        if (!k->alternateKey.empty()) keys_.push_back(k->alternateKey);
    }
    for (const char* walk : {"Left", "Right", "A", "D"}) keys_.push_back(walk);
    for (auto& hint : keyHints_)
        if (engine::GameObject* g = hint.Get()) g->SetActive(false);
}

void UIPlayerHints::LateUpdate() {
    engine::CanvasGroup* group = group_.Get();
    bool accepting = !group || group->interactable;
    const ElvesControl* elf = GameMainData::Instance().curControlElves();
    UpdateChooseHint(accepting, elf);
    UpdateTargetMark(accepting, elf);
    UpdateKeyHints();
}

void UIPlayerHints::UpdateChooseHint(bool accepting, const ElvesControl* elf) {
    engine::GameObject* hint = chooseHint.Get();
    // A tutorial step says the same in its own box, which opens over the note.
    const GuideManager* guide = GuideManager::S.Get();
    showingChooseHint = accepting && !elf && !(guide && guide->DimsTheScreen());
    if (!hint) return;
    if (hint->activeSelf() != showingChooseHint) hint->SetActive(showingChooseHint);
    if (!showingChooseHint) return;
    // A slow pulse on real time, so it draws the eye even while the game waits.
    float s = 1.f + 0.06f * std::sin(engine::Time::unscaledTime() * 4.f);
    hint->transform().localScale = {s, s, 1};
}

void UIPlayerHints::UpdateTargetMark(bool accepting, const ElvesControl* elf) {
    ClothesControl* target = accepting && elf ? PossessTarget(*elf) : nullptr;
    markedClothes = target;
    engine::RectTransform* mark = targetMark.Get();
    if (!mark) return;
    engine::Camera* camera = engine::Camera::main();
    bool show = target && camera;
    if (mark->gameObject().activeSelf() != show) mark->gameObject().SetActive(show);
    if (!show) return;
    engine::Vector3 world = target->transform().position();
    float bob = 0.08f * std::sin(engine::Time::unscaledTime() * 5.f);
    engine::Vector3 screen =
        camera->WorldToScreenPoint({world.x, world.y + markHeight + bob, world.z});
    engine::Vector3 at = mark->position();
    mark->SetPosition({screen.x, screen.y, at.z});
}

void UIPlayerHints::UpdateKeyHints() {
    bool keys = showingKeys;
    for (const std::string& k : keys_)
        if (engine::Input::GetKeyboardKeyDown(k)) keys = true;  // a phone's back is no keyboard
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)) keys = false;
    if (keys == showingKeys) return;
    showingKeys = keys;
    for (auto& hint : keyHints_)
        if (engine::GameObject* g = hint.Get()) g->SetActive(keys);
}

ENGINE_REFLECT(UIPlayerHints) {
    type.Field("chooseHint", &UIPlayerHints::chooseHint)
        .Field("targetMark", &UIPlayerHints::targetMark)
        .Field("markHeight", &UIPlayerHints::markHeight)
        .State("showingChooseHint", &UIPlayerHints::showingChooseHint)
        .State("markedClothes", &UIPlayerHints::markedClothes)
        .State("showingKeys", &UIPlayerHints::showingKeys);
}

}  // namespace UI
