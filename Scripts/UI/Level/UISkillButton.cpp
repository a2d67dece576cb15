/*
 * Drives the skill button's face, visibility and gauge material from the elf under control.
 * OnChangeElves sets up everything that depends on the kind of elf, and Update then keeps only the
 * Cheng gauge moving with its charge. Both write to the shared `mat` and record the kind in
 * curType, which decides whether Update has work to do.
 */
#include "Scripts/UI/Level/UISkillButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/Elves/ElvesTypesReflect.h"
#include "Scripts/Elves/SunElvesControl.h"
#include "Scripts/GameMainData.h"

namespace UI {

namespace {
// The fill colours of the gauge by elf kind (RGBA bytes).
constexpr engine::Color kFengFill{182 / 255.f, 127 / 255.f, 124 / 255.f, 1};
constexpr engine::Color kChengFill{157 / 255.f, 123 / 255.f, 85 / 255.f, 1};
}  // namespace

// Writes only to the material; the configured wave fields stay as they are, so a stilled surface
// can be set moving again from them.
void UISkillButton::SetWave(float frequency, float amplitude, float speed) {
    if (!mat) return;
    mat->SetFloat(kWaveFrequency, frequency);
    mat->SetFloat(kWaveAmplitude, amplitude);
    mat->SetFloat(kWaveSpeed, speed);
}

void UISkillButton::Awake() {
    // Without a gauge image the material set through the field stays in use.
    if (engine::Image* gauge = SkillEnergy.Get()) mat = gauge->material;
    SetWave(waveFrequency, waveAmplitude, waveSpeed);
    gameObject().SetActive(false);  // shown once an elf with a skill is chosen
}

void UISkillButton::OnChangeElves() {
    ElvesControl* elf = GameMainData::Instance().curControlElves();
    // With no elf under control the button keeps its last look and visibility.
    if (!elf) return;
    if (engine::Image* face = SkillBtnImage.Get())
        face->sprite = engine::Resources::Load<engine::Sprite>(elf->SkillSpritePath);
    curType = elf->elfType;
    switch (curType) {
        case ElvesType::Fei:
            gameObject().SetActive(false);
            break;
        case ElvesType::Feng:
            gameObject().SetActive(true);
            fillColor = kFengFill;
            // A fixed level: Update leaves the gauge alone for this kind, so the value stays until
            // the next change.
            if (mat) mat->SetFloat(kFillAmount, 0.5f);
            break;
        case ElvesType::Cheng:
            gameObject().SetActive(true);
            fillColor = kChengFill;
            // No fill amount is set here, because Update writes it from the elf's charge.
            break;
        // Other kinds keep the visibility and fill colour of the elf before them.
        default:
            break;
    }
    if (mat) mat->SetColor(kFillColor, fillColor);
    // Update may have stilled the wave for a full or empty charge, and without this the next elf's
    // gauge would stay flat.
    SetWave(waveFrequency, waveAmplitude, waveSpeed);
}

void UISkillButton::Update() {
    if (curType != ElvesType::Cheng || !mat) return;
    // The cast also gives null when no elf is controlled, or when the controlled one changed
    // before OnChangeElves ran.
    auto* elf = dynamic_cast<SunElvesControl*>(GameMainData::Instance().curControlElves());
    // A maximum of zero would make the division below meaningless, so the gauge keeps its last
    // level.
    if (!elf || elf->MaxSunSave <= 0) return;
    const float f = elf->curSunSave / elf->MaxSunSave;
    mat->SetFloat(kFillAmount, f);
    // A fill of 0.4 has waves, while exactly 0 or 1 is drawn flat.
    if (f >= 1 || f <= 0)
        SetWave(0, 0, 0);  // a still surface when empty or full
    else
        SetWave(waveFrequency, waveAmplitude, waveSpeed);
}

// The header names this struct as a friend, which is what lets it register the private curType.
struct UISkillButtonReflection {
    static void Register(engine::TypeBuilder<UISkillButton>& type) {
        using C = UISkillButton;
        type.Base<engine::Component>()
            .Field("mat", &C::mat)
            .Field("SkillBtnImage", &C::SkillBtnImage)
            .Field("SkillEnergy", &C::SkillEnergy)
            .Field("fillColor", &C::fillColor)
            .Field("waveFrequency", &C::waveFrequency)
            .Field("waveAmplitude", &C::waveAmplitude)
            .Field("waveSpeed", &C::waveSpeed)
            .State("curType", &C::curType)
            .Method("OnChangeElves", &C::OnChangeElves);
    }
};

ENGINE_REFLECT(UISkillButton) {
    UISkillButtonReflection::Register(type);
}

}  // namespace UI
