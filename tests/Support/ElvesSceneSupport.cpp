/*
 * Places elves from their templates, supplies clips of a constant level and an empty clip table,
 * and reduces the mixed sound to one number. The helpers act on the current runtime and its active
 * scene, so both must exist before a call.
 */
#include "Support/ElvesSceneSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/SoundPath.h"
#include "tests/Engine/Audio/AudioTestClips.h"

namespace testing_support {

ElvesControl& PlaceElf(const std::string& kind, engine::Vector2 feet,
                       const std::string& parentPath) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Elves/" + kind);
    engine::GameObject* parent = engine::GameObject::Find(parentPath);
    // A reference is returned, so there is no null to hand back and a failure has to throw.
    if (!prefab || !parent) throw std::runtime_error("cannot place elf " + kind);
    engine::GameObject* elf = engine::Instantiate(*prefab, &parent->transform());
    ElvesControl* control = elf ? elf->GetComponent<ElvesControl>() : nullptr;
    if (!control) throw std::runtime_error("template of " + kind + " has no elf controller");
    // The origin sits half a unit above the feet: feet at y = 2 put it at 2.5. initialPos is read
    // after this move, or it would hold the template's place.
    elf->transform().SetPosition({feet.x, feet.y + 0.5f, 0});
    control->initialPos = elf->transform().position();
    return *control;
}

std::shared_ptr<engine::AudioClip> LevelClip(float level, float seconds) {
    return audiotest::ConstantClip(level, seconds, "level");
}

SoundPath& MakeClipTable() {
    return engine::GameObject::Create("ClipTable").AddComponent<SoundPath>();
}

float MixLevel() {
    std::vector<float> mix =
        engine::Runtime::Get().GetService<engine::AudioSystem>().RenderMix(1024);
    // Left and right samples alternate, so the last but one is the left sample of the last frame.
    return mix.empty() ? 0.f : mix[mix.size() - 2];
}

}  // namespace testing_support
