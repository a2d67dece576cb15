// Reads mixer assets (Resources/Audio/MainMixer.json for the game). The format:
//   {
//     "master": {"name": "Master", "volume": 0, "children": [
//         {"name": "Music", "volume": 0, "children": [...]}, ...]},
//     "exposed": {"MusicVolume": "Music", ...}   (parameter name -> group whose volume it sets)
//   }
// Volumes are in decibels. The mixer is named after its file.

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/JsonRead.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds one mixer from parsed JSON in a fixed order: the master, then its children depth first,
// then the exposed parameters. Only a root that is no object or a missing master ends the read
// through Fail with null; other problems are logged through Error and the entry is skipped or
// given a default. The source name is held by reference, so the string passed in must outlive the
// reader.
class MixerReader {
public:
    explicit MixerReader(const std::string& source) : source_(source) {}

    std::shared_ptr<AudioMixer> Read(const json& root) {
        if (!root.is_object()) return Fail("the file is not a JSON object");
        // "Resources/Audio/MainMixer.json" gives the name "MainMixer".
        const std::string name = std::filesystem::path(source_).stem().string();
        WarnUnknownKeys(root, "", kRootKeys);
        const auto master = root.find("master");
        if (master == root.end() || !master->is_object()) return Fail("master: missing group");
        std::string masterName = "Master";
        if (master->contains("name")) {
            const json& field = (*master)["name"];
            // The type is checked first because get<std::string>() throws on a value of another
            // kind.
            if (field.is_string() && !field.get<std::string>().empty()) {
                masterName = field.get<std::string>();
            } else {
                Error("master.name", "is not a non-empty text; using \"Master\"");
            }
        }
        auto mixer = std::make_shared<AudioMixer>(name, masterName);
        mixer_ = mixer.get();
        WarnUnknownKeys(*master, "master", kGroupKeys);
        float masterVolume = 0.0f;
        // The constructor already set the master to 0 dB, so a volume that cannot be read leaves
        // it there.
        if (ReadVolume(*master, "master", masterVolume)) mixer->SetGroupVolume(0, masterVolume);
        ReadChildren(*master, masterName, "master");
        // Has to follow the children: ExposeVolume looks its group up by name and refuses one that
        // has not been added yet.
        ReadExposed(root);
        return mixer;
    }

private:
    std::shared_ptr<AudioMixer> Fail(const std::string& why) {
        Log::Error("AudioMixer " + source_ + ": " + why);
        return nullptr;
    }

    void Error(const std::string& field, const std::string& why) {
        Log::Error("AudioMixer " + source_ + ": " + field + ": " + why);
    }

    // A misspelt key would otherwise be ignored without a trace.
    void WarnUnknownKeys(const json& object, const std::string& where,
                         std::span<const char* const> known) {
        // `where` is empty for the root, so a stray key there is logged as "key" and one in the
        // master as "master.key".
        for (const auto& item : object.items()) {
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || item.key() == k;
            if (isKnown) continue;
            Log::Warning("AudioMixer " + source_ + ": " + (where.empty() ? "" : where + ".") +
                         item.key() + ": unknown field, ignored");
        }
    }

    static constexpr std::array<const char*, 3> kGroupKeys = {"name", "volume", "children"};
    static constexpr std::array<const char*, 3> kRootKeys = {"master", "exposed", "comment"};

    // A missing volume counts as a success at 0 dB. The output is zeroed before any check, so a
    // caller that ignores a false result still holds a usable level.
    bool ReadVolume(const json& group, const std::string& where, float& volume) {
        volume = 0.0f;
        if (!group.contains("volume")) return true;
        if (!group["volume"].is_number()) {
            Error(where + ".volume", "is not a number");
            return false;
        }
        // Volumes are dB; anything beyond a float is not one.
        const auto value = JsonFloat(group["volume"]);
        if (!value) {
            Error(where + ".volume", "is out of range");
            return false;
        }
        volume = *value;
        return true;
    }

    // Adds each child before descending into it, because AddGroup needs the parent to exist.
    // `where` grows with the depth, so a log line can point at "master.children[0].children[2]".
    void ReadChildren(const json& group, const std::string& groupName, const std::string& where) {
        const auto children = group.find("children");
        if (children == group.end()) return;
        if (!children->is_array()) {
            Error(where + ".children", "is not a list");
            return;
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            const json& child = (*children)[i];
            const std::string childWhere = where + ".children[" + std::to_string(i) + "]";
            // The order of the tests matters: indexing a const object by a key it lacks is
            // undefined in this JSON library, and reading a non-string as text throws.
            if (!child.is_object() || !child.contains("name") || !child["name"].is_string() ||
                child["name"].get<std::string>().empty()) {
                Error(childWhere, "a group needs a non-empty \"name\"");
                continue;
            }
            const std::string childName = child["name"].get<std::string>();
            WarnUnknownKeys(child, childWhere, kGroupKeys);
            float volume = 0.0f;
            // The result is not needed: a bad volume has been logged and the group is still added,
            // at 0 dB.
            ReadVolume(child, childWhere, volume);
            // A refused group takes its whole subtree with it. Parents are found by name, so going
            // on below a second "Music" would hang its children under the first one. AddGroup has
            // already logged the reason.
            if (mixer_->AddGroup(childName, groupName, volume) < 0) continue;
            ReadChildren(child, childName, childWhere);
        }
    }

    void ReadExposed(const json& root) {
        const auto exposed = root.find("exposed");
        if (exposed == root.end()) return;
        if (!exposed->is_object()) {
            Error("exposed", "is not an object of parameter names");
            return;
        }
        for (const auto& [parameter, group] : exposed->items()) {
            if (!group.is_string()) {
                Error("exposed." + parameter, "is not a group name");
                continue;
            }
            // ExposeVolume logs an unknown group or a repeated name itself, and the loop goes on
            // with the next entry.
            mixer_->ExposeVolume(parameter, group.get<std::string>());
        }
    }

    AudioMixer* mixer_ = nullptr;  // the mixer being read; lives for the Read call only
    const std::string& source_;
};

}  // namespace

std::shared_ptr<AudioMixer> ParseAudioMixer(std::string_view text, const std::string& sourceName) {
    json root;
    try {
        // A DataError from parsing becomes one log line and a null result here, so callers need
        // not catch it.
        root = ParseJson(text, "");
    } catch (const DataError& e) {
        Log::Error("AudioMixer " + sourceName + ": " + e.what());
        return nullptr;
    }
    // The reader is a temporary that refers to sourceName, which outlives this statement.
    return MixerReader(sourceName).Read(root);
}

std::shared_ptr<AudioMixer> LoadAudioMixer(const std::string& filePath) {
    // Binary mode hands the parser the bytes as stored, without line end translation on Windows.
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Log::Error("AudioMixer " + filePath + ": cannot open the file");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until the call returns, long enough for the string_view made from
    // it.
    return ParseAudioMixer(text.str(), filePath);
}

}  // namespace engine
