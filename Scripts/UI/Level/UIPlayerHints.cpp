#include "Scripts/UI/Level/UIPlayerHints.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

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
#include "Scripts/GuideSystem/GuideDialogueManager.h"
#include "Scripts/GuideSystem/GuideManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/Interact/ClothesInteract.h"
#include "Scripts/MoveFunction.h"
#include "Scripts/UI/UIWorldElementManager.h"
#include "Scripts/UI/WorldElement/UIClothesBar.h"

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
    for (const char* walk : MoveFunction::kWalkingKeys) keys_.push_back(walk);
    // The guide's keys count as keyboard keys too: its continue keys and the answers' keys.
    if (const GuideManager* guide = GuideManager::S.Get())
        if (auto* k = guide->gameObject().GetComponent<engine::KeyShortcut>()) {
            if (!k->key.empty()) keys_.push_back(k->key);
            if (!k->alternateKey.empty()) keys_.push_back(k->alternateKey);
        }
    for (int answer = 1; answer <= GuideDialogueManager::kAnswerKeys; ++answer)
        keys_.push_back(std::to_string(answer));
    std::sort(keys_.begin(), keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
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
    // Over the bar it bobs upwards only, so it never dips into the bar.
    const float bobAmplitude = 0.08f;
    float bob = bobAmplitude * std::sin(engine::Time::unscaledTime() * 5.f);
    float y = std::max(world.y + markHeight + bob,
                       AboveBarOf(*target, *mark, *camera) + bobAmplitude + bob);
    engine::Vector3 screen = camera->WorldToScreenPoint({world.x, y, world.z});
    engine::Vector3 at = mark->position();
    mark->SetPosition({screen.x, screen.y, at.z});
}

float UIPlayerHints::AboveBarOf(const ClothesControl& piece, const engine::RectTransform& mark,
                                const engine::Camera& camera) {
    // The piece's drying bar moves up out of a neighbour's way; the mark stays over it, so
    // its percentage is never hidden under the mark.
    const UIWorldElementManager* bars = UIWorldElementManager::Instance();
    const UIClothesBar* bar = bars ? bars->BarOf(piece) : nullptr;
    if (!bar) return -std::numeric_limits<float>::infinity();
    const engine::Vector3 at = bar->transform().position();
    const engine::Rect box = bars->BarBox({at.x, at.y});
    if (box.height <= 0) return -std::numeric_limits<float>::infinity();
    // Half the mark's height on the screen, in world units.
    engine::Vector3 corners[4];
    mark.GetWorldCorners(corners);
    const float pixelsPerUnit =
        camera.WorldToScreenPoint({0, 1, 0}).y - camera.WorldToScreenPoint({0, 0, 0}).y;
    if (pixelsPerUnit <= 0) return -std::numeric_limits<float>::infinity();
    // (Its corners in any order: the arrow is drawn turned.)
    const float half = std::fabs(corners[2].y - corners[0].y) * 0.5f / pixelsPerUnit;
    return box.yMax() + half;
}

void UIPlayerHints::UpdateKeyHints() {
    bool keys = showingKeys;
    // Only a frame with a key down can show the hints; the first frame looks every name up
    // (a wrong one is reported then, as always).
    if (!keysLookedUp_ || engine::Input::AnyKeyDown())
        for (const std::string& k : keys_)
            if (engine::Input::GetKeyboardKeyDown(k)) keys = true;  // a phone's back is no keyboard
    keysLookedUp_ = true;
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)) keys = false;
    // The guide's answers come and go with its questions: their badges follow every frame.
    if (const GuideManager* guide = GuideManager::S.Get())
        if (GuideDialogueManager* box = guide->Dialogue()) box->ShowAnswerKeys(keys);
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
