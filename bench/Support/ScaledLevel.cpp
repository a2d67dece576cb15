/*
 * Widens a level by editing its scene JSON. ScaledLevelScene drops the side walls, takes a
 * snapshot of the remaining roots, and for each further copy builds a table of renamed paths, then
 * clones, renames and shifts the pieces. Cloned children join their original group, while a cloned
 * whole root becomes a new root at the end. CountPieces reads the same layout, so it also counts
 * the clones. Malformed JSON makes the parser throw.
 */
#include "Support/ScaledLevel.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace bench {

using json = nlohmann::json;

namespace {

// The groups whose children are copied, and the roots copied whole.
const char* const kGroups[] = {"Paths", "Suns", "Hazards", "Clothes"};
const char* const kWhole[] = {"Ground"};

// Walks values at any depth; object keys stay as they are. A path matches whole or when followed
// by "/" or "#", so with "Clothes/Shirt0" in the table, "Clothes/Shirt0/Hook" becomes
// "Clothes/Shirt0_2/Hook" but "Clothes/Shirt01" is left alone. The first match ends the search, so
// a string is renamed once.
void Rename(json& j, const std::vector<std::pair<std::string, std::string>>& paths) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (const auto& [from, to] : paths)
            if (s == from || s.rfind(from + "/", 0) == 0 || s.rfind(from + "#", 0) == 0) {
                j = to + s.substr(from.size());
                return;
            }
    } else if (j.is_structured()) {
        for (auto& child : j) Rename(child, paths);
    }
}

// A missing transform or position counts as the origin. With a spacing of 20, copy 2 moves by 40:
// x 1.5 becomes 41.5.
void Shift(json& object, float dx) {
    json& t = object["transform"];
    if (!t.is_object()) t = json::object();
    json p = t.value("localPosition", json::array({0, 0, 0}));
    if (p.is_array() && !p.empty()) p[0] = p[0].get<float>() + dx;
    t["localPosition"] = p;
}

}  // namespace

std::string ScaledLevelScene(const std::string& sceneJson, int copies, float spacing) {
    json doc = json::parse(sceneJson);
    // A reference into `doc`, so changes made through it reach the final dump.
    json& objects = doc["objects"];
    json kept = json::array();
    for (json& o : objects) {
        std::string n = o.value("name", "");
        if (n != "WallLeft" && n != "WallRight") kept.push_back(std::move(o));
    }
    objects = std::move(kept);
    // The originals, before any copy is added.
    const json original = objects;
    // The paths each copy renames: "Clothes/Shirt0" -> "Clothes/Shirt0_2", ...
    for (int k = 1; k < copies; ++k) {
        std::string suffix = "_";  // appended: GCC 12 warns on "_" + string
        suffix += std::to_string(k);
        // Filled for the four groups before anything is cloned, so a piece that names a path in
        // another group is pointed at the same copy's version.
        std::vector<std::pair<std::string, std::string>> paths;
        for (const json& root : original) {
            std::string name = root.value("name", "");
            for (const char* g : kGroups)
                if (name == g && root.contains("children"))
                    for (const json& c : root["children"]) {
                        std::string p = name + "/" + c.value("name", "");
                        paths.emplace_back(p, p + suffix);
                    }
            // Whole roots are not renamed in strings: "Ground" is also a layer's name.
        }
        const float dx = spacing * static_cast<float>(k);
        json added = json::array();
        for (size_t r = 0; r < original.size(); ++r) {
            const json& source = original[r];
            // Index r means the same root in both arrays because new roots are only appended. They
            // wait in `added` until this loop ends, since growing `objects` here could invalidate
            // this reference.
            json& root = objects[r];
            std::string name = source.value("name", "");
            for (const char* g : kGroups) {
                if (name != g || !source.contains("children")) continue;
                json copiesOf = json::array();
                for (const json& c : source["children"]) {
                    json copy = c;
                    // Set by hand: Rename matches full paths such as "Clothes/Shirt0", not the
                    // bare name.
                    copy["name"] = c.value("name", "") + suffix;
                    Rename(copy, paths);
                    Shift(copy, dx);
                    copiesOf.push_back(std::move(copy));
                }
                for (json& c : copiesOf) root["children"].push_back(std::move(c));
            }
            for (const char* w : kWhole) {
                if (name != w) continue;
                json copy = source;
                copy["name"] = name + suffix;
                Rename(copy, paths);
                Shift(copy, dx);
                added.push_back(std::move(copy));
            }
        }
        for (json& a : added) objects.push_back(std::move(a));
    }
    return doc.dump(1);
}

// Uses the first "Clothes" root that has children, and gives 0 if there is none. Five pieces
// scaled to 3 copies count as 15.
int CountPieces(const std::string& sceneJson) {
    json doc = json::parse(sceneJson);
    for (const json& root : doc["objects"])
        if (root.value("name", "") == "Clothes" && root.contains("children"))
            return static_cast<int>(root["children"].size());
    return 0;
}

}  // namespace bench
