#pragma once
// UISkillButton: the HUD's skill button. Its face shows the controlled elf's skill sprite
// and its energy gauge is drawn by the gauge material, whose fill amount, fill colour and
// surface wave it sets by name. Hidden for elves without a skill (Fei); half full for the
// jumping elf (Feng); the sun-carrying elf's charge, live (Cheng).

#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Elves/ElvesTypes.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace UI {

class UISkillButton : public engine::Component {
public:
    /// The gauge material whose properties are set; the gauge image's, taken at start.
    std::shared_ptr<engine::Material> mat;
    /// The button face.
    engine::Ref<engine::Image> SkillBtnImage;
    /// The energy gauge image.
    engine::Ref<engine::Image> SkillEnergy;
    /// Colour of the gauge's fill (components 0..1).
    engine::Color fillColor{1, 1, 1, 1};
    /// Waves across the gauge's surface.
    float waveFrequency = 1;
    /// Height of the surface wave.
    float waveAmplitude = 0.05f;
    /// Speed of the surface wave.
    float waveSpeed = 1;

    /// Follows the newly controlled elf: face sprite, kind, look, gauge properties.
    void OnChangeElves();
    /// Kind of the controlled elf at the last change.
    ElvesType CurType() const { return curType; }

    void Awake() override;
    void Update() override;

    /// Gauge property names.
    static constexpr const char* kFillAmount = "_FillAmount";
    static constexpr const char* kFillColor = "_FillColor";
    static constexpr const char* kWaveFrequency = "_WaveFrequency";
    static constexpr const char* kWaveAmplitude = "_WaveAmplitude";
    static constexpr const char* kWaveSpeed = "_WaveSpeed";

private:
    friend struct UISkillButtonReflection;
    void SetWave(float frequency, float amplitude, float speed);
    ElvesType curType = ElvesType::Fei;
};

}  // namespace UI
