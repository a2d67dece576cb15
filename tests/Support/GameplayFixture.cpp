/*
 * Prepares a runtime with physics and test assets, and writes the objects of small levels as JSON
 * text. A test collects pieces from the builders, Load wraps them into one scene and activates it,
 * and SetMove then steers while frames run. Pieces refer to each other by object name, so a name
 * given to one builder must match the one given to another. Names go into the text unescaped and
 * must hold no quotes or backslashes.
 */
#include "Support/GameplayFixture.h"

#include <algorithm>
#include <sstream>

#include "Engine/Core/FindObjects.h"
#include "Engine/Data/Resources.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/FixedJoystick.h"
#include "Support/TestPaths.h"

namespace testing_support {

namespace {
// A stream writes up to six significant digits and no trailing zeros, so 0.5 stays "0.5". Large
// values come out as 1e+06, which JSON accepts as well.
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string Vec(engine::Vector3 v) {
    // Appends rather than "literal" + string: GCC 12 warns falsely about the latter at -O3.
    std::string s("[");
    s.append(Num(v.x)).append(", ").append(Num(v.y)).append(", ").append(Num(v.z)).append("]");
    return s;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    // The separator goes before each part but the first. An empty list gives an empty string,
    // which leaves a valid [] around it.
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ",\n" : "") + parts[i];
    return out;
}
}  // namespace

void GameplayTest::SetUp() {
    EngineTest::SetUp();
    // Comes after the base set-up, because a new runtime starts with the default roots again.
    engine::Resources::AddRootFirst(std::string(ELVES_TEST_DIR) + "/Support/Assets");
    engine::RegisterSpriteLoaders();
    runtime->time().fixedDeltaTime = 1.f / 60.f;  // one physics step per frame
    runtime->GetService<engine::PhysicsWorld>();
}

engine::Scene& GameplayTest::Load(const std::vector<std::string>& objects) {
    return LoadSceneText("{\"format\": 1, \"objects\": [\n" + Join(objects) + "\n]}", "Level");
}

void GameplayTest::SetMove(float v) {
    // Reaches the joysticks that exist at this moment, so call it after Load; in a scene without
    // InputSource it does nothing.
    for (auto* stick : engine::FindObjectsOfType<engine::FixedJoystick>()) stick->Hold(v);
}

std::string Ground(const std::string& name, float x0, float x1, float top) {
    // The box is 1 high, so its centre lies half a unit below the top: x0 = -2, x1 = 6, top = 0
    // gives centre (2, -0.5) and size 8 by 1.
    return R"({"name": ")" + name + R"(", "layer": )" + std::to_string(kGroundLayer) +
           R"(, "transform": {"localPosition": [)" + Num((x0 + x1) / 2) + ", " + Num(top - 0.5f) +
           R"(]}, "components": [{"type": "BoxCollider2D", "size": [)" + Num(x1 - x0) +
           R"(, 1]}]})";
}

std::string InputSource() {
    // MoveFunction finds its joystick by object name, which here is the very object it sits on.
    return R"({"name": "Input", "components": [{"type": "FixedJoystick"},
        {"type": "MoveFunction", "Joystick": "Input"},
        {"type": "PauseManager", "global": false}]})";
}

std::string ElvesRoot(const std::vector<std::string>& elves) {
    return R"({"name": "ELVES", "children": [)" + Join(elves) + "]}";
}

std::string Elf(const std::string& name, float x, float y, const std::string& extra) {
    // The collider is 1 high and centred on the origin, hence y + 0.5 for the feet. groundLayer
    // takes the mask 256 (bit 8), not the layer number 8. The extra text follows that number
    // directly, so it must begin with a comma.
    return R"({"name": ")" + name + R"(", "transform": {"localPosition": [)" + Num(x) + ", " +
           Num(y + 0.5f) + R"(]}, "components": [
        {"type": "Rigidbody2D", "freezeRotation": true},
        {"type": "BoxCollider2D", "size": [0.5, 1], "friction": 0},
        {"type": "AudioSource", "playOnAwake": false},
        {"type": "ElvesControl", "groundLayer": )" +
           std::to_string(kGroundMask) + extra + "}]}";
}

std::string Path(const std::string& name, const std::vector<engine::Vector3>& points) {
    // Reads the first point at once, so the list must not be empty.
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (auto& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    std::vector<std::string> children, refs;
    for (size_t i = 0; i < points.size(); ++i) {
        std::string n = std::string("p").append(std::to_string(i));
        // The path object has no transform of its own and stays at the origin, so as a root object
        // its points' local positions are also their world positions.
        children.push_back(R"({"name": ")" + n + R"(", "transform": {"localPosition": )" +
                           Vec(points[i]) + "}}");
        refs.push_back("\"" + name + "/" + n + "\"");
    }
    // The trigger is the points' bounding box grown by 0.2 on each side, which keeps a level path
    // from having no height. Points (0, 2) and (4, 2) give offset (2, 2) and size 4.4 by 0.4.
    return R"({"name": ")" + name + R"(", "tag": "Stick", "components": [
        {"type": "PathProvider", "controlPoints": [)" +
           Join(refs) + R"(]},
        {"type": "BoxCollider2D", "isTrigger": true, "offset": [)" +
           Num((x0 + x1) / 2) + ", " + Num((y0 + y1) / 2) + R"(], "size": [)" +
           Num(x1 - x0 + 0.4f) + ", " + Num(y1 - y0 + 0.4f) + R"(]}],
      "children": [)" +
           Join(children) + "]}";
}

std::string Clothes(const std::string& name, float x, float y, const std::string& path,
                    const std::string& extra) {
    // No path is written as a bare null; quotes around it would name an object called "null".
    std::string pathRef = path.empty() ? "null" : "\"" + path + "\"";
    // The solid 0.9 box sits on the child Body, apart from the trigger on the piece itself. That
    // trigger reaches from 1.5 below the centre to 1.1 above it. As in Elf, the extra text must
    // begin with a comma.
    return R"({"name": ")" + name + R"(", "transform": {"localPosition": [)" + Num(x) + ", " +
           Num(y) + R"(]}, "components": [
        {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true},
        {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2.6], "offset": [0, -0.2]},
        {"type": "SpriteRenderer", "sprite": "Sprites/Test/Square"},
        {"type": "ClothesInteract"},
        {"type": "ClothesControl", "clothes": ")" +
           name + R"(", "dragPoint": ")" + name + R"(/Hang", "path": )" + pathRef + extra +
           R"(}],
      "children": [{"name": "Hang", "transform": {"localPosition": [0, 0.75]}},
        {"name": "Body", "components": [{"type": "BoxCollider2D", "size": [0.9, 0.9]},
          {"type": "ClothesCollider", "con": ")" +
           name + R"("}]}]})";
}

std::string Sun(const std::string& name, float x, float y, engine::Vector2 size,
                const std::string& extra) {
    // Here too the extra fields follow a finished value, so they must bring their own leading
    // comma.
    return R"({"name": ")" + name + R"(", "transform": {"localPosition": [)" + Num(x) + ", " +
           Num(y) + R"(]}, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [)" +
           Num(size.x) + ", " + Num(size.y) + R"(]},
        {"type": "SunBehavior", "Rotation": [0, 0, 0])" +
           extra + "}]}";
}

std::string SunRoot(const std::vector<std::string>& suns) {
    // The root has no transform, so the suns keep the positions given to Sun.
    return R"({"name": "Suns", "components": [{"type": "SunManager"}], "children": [)" +
           Join(suns) + "]}";
}

std::string ClipTable() {
    return R"({"name": "Clips", "components": [{"type": "SoundPath", "global": false,
        "Possess": "Sound/Test/Possess", "ClothesBeginMove": "Sound/Test/BeginMove",
        "ClothesEndMove": "Sound/Test/EndMove",
        "ClothesMove": ["Sound/Test/Move0", "Sound/Test/Move1", "Sound/Test/Move2",
                        "Sound/Test/Move3"],
        "ClothesSunGain": "Sound/Test/SunGain", "ClothesComplete": "Sound/Test/Complete"}]})";
}

std::string DefeatArea(float x, float y, engine::Vector2 size) {
    // (x, y) is the centre of the box, unlike Ground, which is given its top.
    return R"({"name": "DefeatArea", "tag": "DefeatArea", "transform": {"localPosition": [)" +
           Num(x) + ", " + Num(y) + R"(]}, "components": [{"type": "BoxCollider2D", "size": [)" +
           Num(size.x) + ", " + Num(size.y) + "]}]}";
}

}  // namespace testing_support
