/*
 * Looks for tutorial steps in the loaded scene that cannot work and reports them by object path
 * and field. CheckGuides hands each GuideManager it finds to CheckSteps, which walks
 * `buttonGuides` and reads `dialogueDataFiles` by the same index. NeverOpens supplies the reason a
 * trigger fails, with an empty text for no fault. The checks ask the live objects, so the scene
 * has to be loaded first, and one fault does not stop the rest.
 */
#include "Tools/levelcheck/GuideChecks.h"

#include "Engine/Core/Asset.h"
#include "Engine/Core/FindObjects.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Elves/SunElvesControl.h"
#include "Scripts/GuideSystem/DialogueScript.h"
#include "Scripts/GuideSystem/GuideHook.h"
#include "Scripts/GuideSystem/GuideManager.h"

namespace levelcheck {
namespace {

// The separator goes before each name but the first, so the list has no trailing comma.
std::string EventList() {
    std::string list;
    for (const char* event : GuideHook::kEvents)
        list += (list.empty() ? "" : ", ") + std::string(event);
    return list;
}

// Why a step waiting for `trigger` never opens in this level, or "" when it can.
std::string NeverOpens(const std::string& trigger, const Data::LevelDefine* row) {
    // An empty trigger is accepted without further tests.
    if (trigger.empty()) return "";
    if (!GuideHook::IsEvent(trigger))
        return "\"" + trigger + "\" is no event the game sends (" + EventList() +
               "), so this step never opens";
    // A level without a row passes here, since there is no StartGuide to read.
    if (trigger == GuideHook::kLevelStart && row && !row->StartGuide)
        return "\"LevelStart\" is sent only in levels whose row of the level table has "
               "StartGuide, and this level's has not, so this step never opens";
    // The scene is searched only for steps that wait for this event.
    if (trigger == GuideHook::kCheng && engine::FindObjectsOfType<SunElvesControl>().empty())
        return "\"Cheng\" is sent only when the sun-carrying elf stands in sunlight, and this "
               "level has no such elf, so this step never opens";
    return "";
}

void CheckSteps(const std::string& scene, const GuideManager& guide, const Data::LevelDefine* row,
                Report& report) {
    const std::string path = guide.gameObject().Path();
    if (!guide.guideTextPrefab)
        report.Fault(scene, path, "guideTextPrefab", "no dialogue box template");
    for (size_t i = 0; i < guide.buttonGuides.size(); ++i) {
        const ButtonGuides& step = guide.buttonGuides[i];
        const std::string at = "buttonGuides[" + std::to_string(i) + "]";
        if (const std::string why = NeverOpens(step.trigger, row); !why.empty())
            report.Fault(scene, path, at + ".trigger", why);
        // Only too few entries are a fault. Three buttons with two entries give one report, and
        // extra entries pass.
        if (step.mother.size() < step.buttonGuide.size())
            report.Fault(scene, path, at + ".mother",
                         "has " + std::to_string(step.mother.size()) + " entries for " +
                             std::to_string(step.buttonGuide.size()) + " buttons (one each)");
        for (size_t b = 0; b < step.buttonGuide.size(); ++b) {
            const std::string entry = at + ".buttonGuide[" + std::to_string(b) + "]";
            const engine::GameObject* button = step.buttonGuide[b].Get();
            if (!button) {
                report.Fault(scene, path, entry, "names no object");
                continue;
            }
            // A missing entry was reported above; reading it as 0 avoids going past the end and a
            // second report.
            const int mother = b < step.mother.size() ? step.mother[b] : 0;
            // The upper bound is included: with 2 children, 0, 1 and 2 pass and 3 is reported.
            if (mother < 0 || mother > static_cast<int>(button->transform().childCount()))
                report.Fault(scene, path, at + ".mother[" + std::to_string(b) + "]",
                             std::to_string(mother) + " names no child of '" + button->Path() +
                                 "' (it has " + std::to_string(button->transform().childCount()) +
                                 ")");
        }
        const std::string file = "dialogueDataFiles[" + std::to_string(i) + "]";
        // A list that is too short counts like an empty entry. The conditional makes a temporary,
        // which the const reference keeps alive for this pass of the loop.
        const auto& script =
            i < guide.dialogueDataFiles.size() ? guide.dialogueDataFiles[i] : nullptr;
        if (!script) {
            report.Fault(scene, path, file,
                         "step " + std::to_string(i) + " has no dialogue script");
            continue;
        }
        // One script can have several faults, and each gets its own report under the same field.
        for (const std::string& fault :
             DialogueScript::Check(script->text, GuideManager::IsScriptEffect))
            report.Fault(scene, path, file, script->resourcePath + " " + fault);
    }
}

}  // namespace

void CheckGuides(const std::string& scene, const Data::LevelDefine* row, Report& report) {
    // A scene without a guide reports nothing.
    for (const GuideManager* guide : engine::FindObjectsOfType<GuideManager>())
        CheckSteps(scene, *guide, row, report);
}

}  // namespace levelcheck
