/*
 * Turns a JSON scene file into a LevelScene: camera, floor, ledges, clotheslines with their
 * laundry, suns, mud and elves. The object tree is first flattened into maps keyed by
 * slash-separated path, with positions and scales accumulated from the parents. A second stage
 * then picks objects by path, component, layer or tag. It has to wait until the whole tree is
 * walked, because lines and laundry refer to other objects by path. The maps point into the parsed
 * document, which must therefore outlive the reader.
 */
#include "LevelScene.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace artgen {
namespace {

using nlohmann::json;

// A missing or short array gives the fallback and further elements are ignored. An element that is
// not a number throws, which readLevelScene catches.
V2 vec(const json& v, V2 fallback = {0, 0}) {
    if (!v.is_array() || v.size() < 2) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

// Returns the first component of that type, or null. The pointer is into the document, so nothing
// is copied.
const json* component(const json& o, const std::string& type) {
    if (!o.contains("components")) return nullptr;
    for (const json& c : o["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Matches the name between a slash and an underscore: a path ending in "/sock_1" is a sock, one
// ending in "/socks" is not.
std::optional<ClothKind> clothFromSprite(const std::string& sprite) {
    static const std::pair<const char*, ClothKind> kinds[] = {{"shirt", ClothKind::Shirt},
                                                              {"trousers", ClothKind::Trousers},
                                                              {"sock", ClothKind::Sock},
                                                              {"towel", ClothKind::Towel},
                                                              {"dress", ClothKind::Dress}};
    for (auto [name, kind] : kinds)
        if (sprite.find(std::string("/") + name + "_") != std::string::npos) return kind;
    return std::nullopt;
}

ElfKind elfFrom(const json& o) {
    if (component(o, "JumpElvesControl")) return ElfKind::Feng;
    if (component(o, "SunElvesControl")) return ElfKind::Cheng;
    return ElfKind::Fei;
}

struct Reader {
    LevelScene scene;
    std::map<std::string, const json*> objects;
    std::map<std::string, V2> scales;

    // Positions are scaled by the parents but not rotated. A child at local {3, 0} under a parent
    // at {2, 1} with scale 2 lands at {8, 1}. If two objects share a path, the later one replaces
    // the earlier in all three maps.
    void walk(const json& o, const std::string& parent, V2 origin, V2 scale) {
        std::string path =
            parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
        V2 local{0, 0}, own{1, 1};
        if (o.contains("transform")) {
            const json& t = o["transform"];
            local = vec(t.value("localPosition", json()), {0, 0});
            own = vec(t.value("localScale", json()), {1, 1});
        }
        V2 at = origin + V2{local.x * scale.x, local.y * scale.y};
        V2 s{scale.x * own.x, scale.y * own.y};
        scene.positions[path] = at;
        scales[path] = s;
        objects[path] = &o;
        if (o.contains("children"))
            for (const json& c : o["children"]) walk(c, path, at, s);
    }

    // An unknown path gives the origin rather than an error.
    V2 at(const std::string& path) const {
        auto it = scene.positions.find(path);
        return it == scene.positions.end() ? V2{0, 0} : it->second;
    }

    void collect() {
        // The map is sorted by path, so lines, suns and elves come out in path order, not file
        // order. Each object takes the first branch that fits.
        for (auto& [path, o] : objects) {
            const json& obj = *o;
            if (path == "Main Camera") {
                scene.camera = at(path);
                if (const json* cam = component(obj, "Camera"))
                    scene.viewHalfHeight = cam->value("orthographicSize", 5.4f);
            } else if (path == "Ground") {
                if (const json* box = component(obj, "BoxCollider2D"))
                    scene.groundTop = at(path).y + vec(box->value("size", json())).y / 2;
            } else if (const json* box = component(obj, "BoxCollider2D");
                       box && obj.value("layer", "") == "Ground" &&
                       path.find('/') == std::string::npos && !box->value("isTrigger", false)) {
                // Ground blocks other than the floor; the walls stand outside the view.
                V2 size = vec(box->value("size", json()));
                // Blocks 10 units high or more are taken for walls and left out.
                if (size.y < 10) scene.ledges.push_back({at(path), size});
            } else if (const json* pp = component(obj, "PathProvider")) {
                LevelLine line;
                for (const json& ref : pp->value("controlPoints", json::array()))
                    line.points.push_back(at(ref.get<std::string>()));
                line.poles =
                    obj.contains("children") &&
                    std::any_of(obj["children"].begin(), obj["children"].end(), [](const json& c) {
                        // Only direct children count, and the name need only begin with "Pole".
                        return c.value("name", "").rfind("Pole", 0) == 0;
                    });
                // Noted before the push, when the size is still the new line's index.
                lineIndex[path] = scene.lines.size();
                scene.lines.push_back(std::move(line));
            } else if (const json* sun = component(obj, "SunBehavior");
                       sun && path.rfind("Suns/", 0) == 0) {  // not an elf's own sun
                LevelSun s;
                s.top = at(path);
                s.visible = sun->value("startVisible", true);
                V2 k = scales[path];
                if (const json* box = component(obj, "BoxCollider2D")) {
                    V2 size = vec(box->value("size", json()));
                    V2 off = vec(box->value("offset", json()));
                    s.width = size.x * k.x;
                    // The collider's lower edge: with the top at 5, offset -4, height 8 and scale
                    // 1 it is 5 + (-4 - 4) = -3.
                    s.bottom = s.top.y + (off.y - size.y / 2) * k.y;
                }
                scene.suns.push_back(s);
            } else if (obj.value("tag", "") == "DefeatArea" && path.rfind("Hazards/", 0) == 0) {
                float w = 2.56f * scales[path].x;
                scene.mud.push_back({at(path).x, w});
            } else if (path.rfind("ELVES/", 0) == 0 && path.find('/', 6) == std::string::npos) {
                // Only direct children of ELVES get here, so an elf's own parts are not counted as
                // elves.
                scene.elves.push_back({elfFrom(obj), at(path) - V2{0, 0.5f}});
            }
        }
        // Laundry after the lines, so each piece finds its line.
        for (auto& [path, o] : objects) {
            const json* cc = component(*o, "ClothesControl");
            const json* look = component(*o, "SpriteRenderer");
            if (!cc || !look) continue;
            auto kind = clothFromSprite(look->value("sprite", ""));
            auto line = lineIndex.find(cc->value("path", ""));
            // Laundry with an unknown sprite or line is skipped silently.
            if (!kind || line == lineIndex.end()) continue;
            scene.lines[line->second].pieces.push_back({*kind, at(path)});
        }
    }

    // Line path to index in scene.lines. An index stays valid while the vector grows; a pointer
    // would not.
    std::map<std::string, size_t> lineIndex;
};

}  // namespace

std::optional<LevelScene> readLevelScene(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot read";
        return std::nullopt;
    }
    // With exceptions off, bad syntax yields a discarded value, tested below.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("objects")) {
        error = file + ": not a scene";
        return std::nullopt;
    }
    Reader r;
    // Values of the wrong type still throw here; the error is reported and no half-read scene is
    // returned.
    try {
        for (const json& o : doc["objects"]) r.walk(o, "", {0, 0}, {1, 1});
        r.collect();
    } catch (const json::exception& e) {
        error = file + ": " + e.what();
        return std::nullopt;
    }
    return r.scene;
}

}  // namespace artgen
