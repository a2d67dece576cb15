/*
 * Turns the text of a JSON settings document into a PhysicsSettings value, and keeps the table of
 * which layer pairs collide. Load finds and reads the file and hands its text to Parse, which runs
 * ParseOrThrow and turns a thrown SettingsError into one line of text. Reading starts from the
 * defaults and stops at the first problem, so a bad document yields no half-filled settings. Layer
 * names are read before the collision pairs, because those pairs may refer to them.
 */
#include "Engine/Physics/PhysicsSettings.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/JsonRead.h"
#include "Engine/Data/Resources.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Thrown inside Parse only; carries the field that was wrong.
struct SettingsError {
    // Empty when the problem concerns the document as a whole; Parse then leaves the field part
    // out of its message.
    std::string field;
    std::string problem;
};

// Being noreturn, it lets callers use a value straight after the check, with no else branch.
[[noreturn]] void Fail(std::string field, std::string problem) {
    throw SettingsError{std::move(field), std::move(problem)};
}

bool ReadBool(const json& j, const char* field) {
    if (!j.is_boolean()) Fail(field, "expected true or false");
    return j.get<bool>();
}

int ReadIterations(const json& j, const char* field) {
    auto n = JsonInt<int>(j);
    if (!n || *n < 1 || *n > 100) Fail(field, "expected a whole number from 1 to 100");
    return *n;
}

// Gravity beyond this would make every body leave the world in one step.
constexpr float kMaxGravity = 1e4f;

float ReadGravity(const json& j, const std::string& field) {
    auto v = JsonFloat(j);
    if (!v || *v < -kMaxGravity || *v > kMaxGravity)
        Fail(field, j.dump() + " is out of range (" + RangeText(-kMaxGravity, kMaxGravity) + ")");
    return *v;
}

// A layer reference in the collision list: a name known after "layers" applied, or an index.
int ReadLayerRef(const json& j, const std::vector<std::pair<int, std::string>>& named,
                 const std::string& field) {
    // A number is taken as the index itself, so a layer needs no name to be listed.
    if (j.is_number()) {
        auto i = JsonInt<int>(j);
        if (!i || *i < 0 || *i > 31) Fail(field, "layer index out of 0..31");
        return *i;
    }
    if (!j.is_string()) Fail(field, "expected a layer name");
    std::string name = j.get<std::string>();
    // The file's own names come first, so they win over a built-in layer of the same name.
    for (auto& [index, n] : named)
        if (n == name) return index;
    // Built-in names that the file did not rename.
    int builtin = Layers::NameToLayer(name);
    // A built-in name stops counting once the file gives its index another name. If the name
    // looked up sits at index 4 and the file has "Ground": 4, builtin becomes -1 and the reference
    // is refused as unknown.
    for (auto& [index, n] : named)
        if (index == builtin) builtin = -1;
    if (builtin < 0) Fail(field, "unknown layer \"" + name + "\"");
    return builtin;
}

PhysicsSettings ParseOrThrow(const std::string& text) {
    json doc;
    try {
        doc = ParseJson(text, "");
    } catch (const DataError& e) {
        // Rethrown as a SettingsError, the one type Parse catches.
        Fail("", e.what());
    }
    if (!doc.is_object()) Fail("", "expected a JSON object");
    PhysicsSettings s;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "gravity") {
            // The size is tested before v[0] and v[1], since indexing a const JSON array past its
            // end is undefined.
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                Fail(key, "expected [x, y]");
            s.gravity = {ReadGravity(v[0], "gravity[0]"), ReadGravity(v[1], "gravity[1]")};
        } else if (key == "velocityIterations") {
            s.velocityIterations = ReadIterations(v, "velocityIterations");
        } else if (key == "positionIterations") {
            s.positionIterations = ReadIterations(v, "positionIterations");
        } else if (key == "queriesHitTriggers") {
            s.queriesHitTriggers = ReadBool(v, "queriesHitTriggers");
        } else if (key == "queriesStartInColliders") {
            s.queriesStartInColliders = ReadBool(v, "queriesStartInColliders");
        } else if (key == "layers" || key == "ignoreCollisions" || key == "comment") {
            // Read below, in an order that does not depend on the file's key order.
        } else {
            // A misspelt key rejects the whole document instead of quietly leaving a default in
            // place.
            Fail(key, "unknown key");
        }
    }
    if (doc.contains("layers")) {
        const json& layers = doc["layers"];
        if (!layers.is_object()) Fail("layers", "expected an object of layer name to index");
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            std::string field = "layers." + it.key();
            if (it.key().empty()) Fail("layers", "empty layer name");
            if (!it.value().is_number()) Fail(field, "expected a layer index");
            auto number = JsonInt<int>(it.value());
            if (!number || *number < 0 || *number > 31) Fail(field, "layer index out of 0..31");
            const int index = *number;
            // One index can't have two names. The JSON object iterates in key order, not file
            // order: {"B": 8, "A": 8} fails at layers.B, saying layer 8 is already "A".
            for (auto& [i, n] : s.layers)
                if (i == index)
                    Fail(field, "layer " + std::to_string(index) + " is already \"" + n + "\"");
            s.layers.emplace_back(static_cast<int>(index), it.key());
        }
    }
    if (doc.contains("ignoreCollisions")) {
        const json& pairs = doc["ignoreCollisions"];
        if (!pairs.is_array()) Fail("ignoreCollisions", "expected a list of [layer, layer] pairs");
        for (size_t i = 0; i < pairs.size(); ++i) {
            std::string field = "ignoreCollisions[" + std::to_string(i) + "]";
            if (!pairs[i].is_array() || pairs[i].size() != 2)
                Fail(field, "expected [layer, layer]");
            int a = ReadLayerRef(pairs[i][0], s.layers, field);
            int b = ReadLayerRef(pairs[i][1], s.layers, field);
            // Both references may be the same layer, which stops that layer colliding with itself.
            s.SetLayersCollide(a, b, false);
        }
    }
    return s;
}

}  // namespace

bool PhysicsSettings::LayersCollide(int a, int b) const {
    // Keeps the index inside the array and the shift below 32; a layer outside 0..31 collides with
    // nothing.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides[a] >> b) & 1u;
}

void PhysicsSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    } else {
        // Both rows change to keep the table symmetric: for layers 8 and 9, row 8 loses bit 9 and
        // row 9 loses bit 8. When a equals b, both lines clear the same bit.
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    }
}

std::optional<PhysicsSettings> PhysicsSettings::Parse(const std::string& text,
                                                      const std::string& file, std::string& error) {
    try {
        return ParseOrThrow(text);
    } catch (const SettingsError& e) {
        // Gives, for example, "file: field 'gravity': expected [x, y]", or "file: expected a JSON
        // object" when the field is empty.
        error = file + (e.field.empty() ? "" : ": field '" + e.field + "'") + ": " + e.problem;
        return std::nullopt;
    }
}

PhysicsSettings PhysicsSettings::Load() {
    auto file = Resources::FindFile("Physics2D", {".json"}, "ProjectSettings");
    // Having no file is normal, so the defaults are returned without a log line.
    if (!file) return PhysicsSettings{};
    auto text = Resources::ReadFile(*file);
    if (!text) {
        Log::Error("Physics settings " + *file + ": cannot read the file; using the defaults");
        return PhysicsSettings{};
    }
    std::string error;
    auto parsed = Parse(*text, *file, error);
    if (!parsed) {
        // The error text already begins with the file name, so it isn't added again here.
        Log::Error("Physics settings " + error + "; using the defaults");
        return PhysicsSettings{};
    }
    return *parsed;
}

}  // namespace engine
