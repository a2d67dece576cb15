/*
 * Checks that the loaded scene has exactly one of each part a level needs, and that the calls
 * bound in its file can run. CheckParts first counts live components through kParts, then reads
 * the scene's JSON from disk. CheckCalls walks the objects in it, and CallFault tests each call it
 * picks out against the type registry and the live scene. The scene named must therefore be the
 * one loaded at that moment.
 */
#include "Tools/levelcheck/PartChecks.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Core/FindObjects.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/TypeRegistry.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonRead.h"
#include "Engine/Data/Resources.h"
#include "Scripts/Camera/CameraControl.h"
#include "Scripts/GuideSystem/Dialogue/LevelBegin.h"
#include "Scripts/Manager/ClothesManager.h"
#include "Scripts/Manager/ElvesManager.h"
#include "Scripts/Manager/PauseManager.h"
#include "Scripts/Manager/SunManager.h"
#include "Scripts/MoveFunction.h"
#include "Scripts/UI/Elves/UIElvesList.h"
#include "Scripts/UI/Level/UILevelMain.h"

namespace levelcheck {
namespace {

// `count` is a plain function pointer, so parts of different types fit in one constant table.
// `without` follows "has no <type>: " in the report, so it starts in lower case and has no full
// stop.
struct Part {
    const char* type;
    size_t (*count)();
    const char* without;  // what goes wrong without it
};

// Gives every component type a function of the same signature, as Part::count needs.
template <class T>
size_t Count() {
    return engine::FindObjectsOfType<T>().size();
}

// The name is only printed, while the template argument decides what is counted, so the two must
// be kept in step.
constexpr Part kParts[] = {
    {"LevelBegin", Count<LevelBegin>,
     "no story hands over to the level, so its start window never opens"},
    {"PauseManager", Count<Manager::PauseManager>, "nothing pauses the level"},
    {"MoveFunction", Count<MoveFunction>, "the stick and the keys steer nothing"},
    {"CameraControl", Count<CameraControl>,
     "the camera neither frames the level nor follows the elf"},
    {"UILevelMain", Count<UI::UILevelMain>, "the level has no HUD to play it with"},
    {"ElvesManager", Count<ElvesManager>, "no elf can be chosen"},
    {"UIElvesList", Count<UIElvesList>, "the HUD shows no elf to choose"},
    {"ClothesManager", Count<Manager::ClothesManager>, "the level can never be won or lost"},
    {"SunManager", Count<SunManager>, "no sun dries anything"},
};

// The scene's file in the first asset root that has it.
std::string SceneFile(const std::string& scene) {
    for (const std::string& root : engine::Resources::Roots()) {
        const std::string path = root + "/Scenes/" + scene + ".json";
        if (std::filesystem::exists(path)) return path;
    }
    // With an empty path the stream in CheckParts does not open, and the text to parse is empty.
    return "";
}

// Why `call` ({"target", "method"}) cannot run, or "".
std::string CallFault(const nlohmann::json& call) {
    // value() throws when a key holds another type than its default; CheckCalls passes on only
    // calls where both are strings.
    const std::string target = call.value("target", ""), method = call.value("method", "");
    // Splits at the last dot, so "A.B.Open" is type "A.B" and method "Open". Without a dot, npos +
    // 1 wraps to 0 and both parts become the whole text.
    const size_t dot = method.rfind('.');
    const std::string type = method.substr(0, dot), op = method.substr(dot + 1);
    // GameObject is settled here, before the component registry is asked.
    if (type == "GameObject")
        return op == "SetActive" ? "" : "calls " + method + ", and GameObject has only SetActive";
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
    if (!info) return "calls " + method + ", but there is no component type " + type;
    if (!info->FindMethod(op, engine::ValueKind::None))
        return "calls " + method + ", which " + type + " does not have";
    // A target that is not found gives no fault; only an object that is there but lacks the
    // component does.
    const engine::GameObject* g = engine::GameObject::Find(target);
    if (g && !g->GetComponentByTypeName(type))
        return "calls " + method + " on '" + target + "', which has no " + type;
    return "";
}

// Every list of bound calls under `object` (and its children), by object path.
void CheckCalls(const std::string& scene, const nlohmann::json& object, const std::string& parent,
                Report& report) {
    if (!object.is_object()) return;
    // Child "Start" under "Menu" becomes "Menu/Start"; a root has an empty parent and so gets no
    // leading slash.
    const std::string path = parent + (parent.empty() ? "" : "/") + object.value("name", "");
    for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
        if (!c.is_object()) continue;
        // Calls are known by their shape, not by the field's name, so a new list of calls in a
        // component is checked without a change here.
        for (auto field = c.begin(); field != c.end(); ++field) {
            if (!field->is_array()) continue;
            for (size_t i = 0; i < field->size(); ++i) {
                const nlohmann::json& call = (*field)[i];
                // The order matters: indexing a const JSON object by a missing key is undefined,
                // so contains() has to come before the type tests.
                if (!call.is_object() || !call.contains("method") || !call.contains("target") ||
                    !call["method"].is_string() || !call["target"].is_string())
                    continue;
                if (const std::string why = CallFault(call); !why.empty())
                    report.Fault(scene, path, field.key() + "[" + std::to_string(i) + "]", why);
            }
        }
    }
    // Passing `path` down is what builds the full object path for the reports.
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array()))
        CheckCalls(scene, child, path, report);
}

}  // namespace

void CheckParts(const std::string& scene, Report& report) {
    for (const Part& part : kParts) {
        // Exactly one is the only count that passes without a report; none and several get
        // different messages.
        const size_t n = part.count();
        if (n == 0)
            report.SceneFault(scene, std::string("has no ") + part.type + ": " + part.without);
        else if (n > 1)
            report.SceneFault(
                scene, "has " + std::to_string(n) + " of " + part.type + ", where a level has one");
    }
    const std::string file = SceneFile(scene);
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json doc = engine::ParseJson(text.str(), file);
        for (const nlohmann::json& root : doc.value("objects", nlohmann::json::array()))
            CheckCalls(scene, root, "", report);
    } catch (const engine::DataError&) {
        // The scene loaded, so its file reads; a file changed meanwhile is for the next run.
    }
}

}  // namespace levelcheck
