/*
 * Runs the loading screen from one material value, "_Dissolve", and the progress written from
 * outside. ShowBG and FadeBG both go through TweenDissolve, and the end of that tween switches
 * canPrompt, without which Update does nothing. LateUpdate works out the labels' alpha from the
 * same material value, so they follow the background without a tween of their own.
 */
#include "Scripts/UI/System/UILoadTransition.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Render/Material.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/SoundPath.h"

namespace UI {
namespace {
constexpr const char* kDissolve = "_Dissolve";

using ClipField = ClipRef(::SoundPath::*);

// Takes a pointer to a SoundPath member, so the table is looked up here and callers need not check
// for it. Without a table, PlaySound receives null.
void PlayClip(ClipField clip) {
    auto* sound = Manager::SoundManager::Instance();
    auto* table = ::SoundPath::Instance();
    if (sound) sound->PlaySound(table ? table->*clip : nullptr);
}
}  // namespace

// For example, 0.456 becomes 45.6 and shows "46%", while 0.125 becomes 12.5 and shows "12%".
std::string UILoadTransition::PercentText(float value) {
    return std::to_string(engine::Mathf::RoundToInt(value * 100.f)) + "%";
}

void UILoadTransition::Awake() {
    // Every window dissolves its own copy, so a fresh window starts from the material's
    // own value, whatever an earlier window left behind.
    if (engine::Image* bg = bgcolor.Get(); bg && bg->material) bg->material = bg->material->Clone();
}

void UILoadTransition::Start() {
    if (engine::Text* num = progressNum.Get()) num->text = "0%";
    // The loader has already called ShowBG once; this second run is how the window has
    // always behaved (a second tween from where the first has got to, LoadIn again).
    ShowBG();
    if (auto* sound = Manager::SoundManager::Instance()) sound->StopMusic();
}

void UILoadTransition::TweenDissolve(float end, bool promptWhenDone) {
    // The lambdas hold the reference and resolve it on every call. If the image or its material is
    // missing, the getter gives 0 and the setter does nothing.
    engine::Ref<engine::Image> bg = bgcolor;
    auto get = [bg] {
        engine::Image* image = bg.Get();
        return image && image->material ? image->material->GetFloat(kDissolve) : 0.f;
    };
    auto set = [bg](float v) {
        engine::Image* image = bg.Get();
        if (image && image->material) image->material->SetFloat(kDissolve, v);
    };
    // The prompt switches when the tween ends, not when it starts, so while the screen uncovers
    // the dots and percentage keep updating for the whole half second.
    engine::Tween::To(*this, get, set, end, 0.5f).OnComplete([this, promptWhenDone] {
        if (promptWhenDone)
            HajimePrompt();
        else
            OwariPrompt();
    });
}

void UILoadTransition::ShowBG() {
    TweenDissolve(-1.f, true);
    PlayClip(&::SoundPath::LoadIn);
}

void UILoadTransition::FadeBG() {
    TweenDissolve(1.f, false);
    // A repeated call starts another tween but not another LoadEnd. ShowBG has no such flag and
    // asks for LoadIn on every call.
    if (!hasPlaySound) {
        PlayClip(&::SoundPath::LoadEnd);
        hasPlaySound = true;
    }
}

void UILoadTransition::Update() {
    if (!canPrompt) return;
    timer += engine::Time::deltaTime();
    if (timer > 0.5f) {
        // Cycles 1, 2, 3, 1: from 2 the sum is 3 and stays, from 3 it is 4 and wraps to 1.
        round = round + 1 > 3 ? 1 : round + 1;
        if (engine::Text* p = propmt.Get()) p->text = "加载中" + std::string(round, '.');
        timer = 0;
    }
    // Outside the timer check, so the number and bar follow progress on every frame while the dots
    // change about twice a second.
    if (engine::Text* num = progressNum.Get()) num->text = PercentText(progress);
    if (engine::Image* fill = TransitionImage.Get()) fill->fillAmount = progress;
}

// Maps the dissolve value to alpha: -1 gives 1, 0 gives 0.5 and 1 gives 0, with anything outside
// that range clamped.
void UILoadTransition::LateUpdate() {
    engine::CanvasGroup* group = promptGroup.Get();
    engine::Image* bg = bgcolor.Get();
    if (!group || !bg || !bg->material) return;
    // "_Dissolve" -1 is fully covered, 1 fully uncovered.
    group->alpha = engine::Mathf::Clamp01((1.f - bg->material->GetFloat(kDissolve)) * 0.5f);
}

ENGINE_REFLECT(UILoadTransition) {
    type.Field("TransitionImage", &UILoadTransition::TransitionImage)
        .Field("bgcolor", &UILoadTransition::bgcolor)
        .Field("progressNum", &UILoadTransition::progressNum)
        .Field("propmt", &UILoadTransition::propmt)
        .Field("promptGroup", &UILoadTransition::promptGroup)
        .State("progress", &UILoadTransition::progress)
        .State("canPrompt", &UILoadTransition::canPrompt)
        .State("timer", &UILoadTransition::timer)
        .State("round", &UILoadTransition::round)
        .State("hasPlaySound", &UILoadTransition::hasPlaySound)
        .Method("ShowBG", &UILoadTransition::ShowBG)
        .Method("FadeBG", &UILoadTransition::FadeBG);
}

}  // namespace UI
