#pragma once
// A fresh runtime with 2D physics, one fixed step per 1/60 s frame, and a clean shared
// game state, for tests of the elves, clothes and suns. Scenes are JSON text; the
// helpers below write the usual objects (ground, elf, piece of clothing, path, sun).

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Support/EngineFixture.h"

namespace testing_support {

/// Layer of the ground in these scenes, and its mask.
constexpr int kGroundLayer = 8;
constexpr int kGroundMask = 1 << kGroundLayer;

class GameplayTest : public EngineTest {
protected:
    void SetUp() override;

    /// Loads {"format": 1, "objects": [objects...]} as the active scene.
    engine::Scene& Load(const std::vector<std::string>& objects);
    /// Holds the horizontal input (the level's input source reads the joystick).
    void SetMove(float v);
};

// ---- scene pieces (JSON text of one object each) ----

/// A static box on the ground layer, top at `top`, from x0 to x1.
std::string Ground(const std::string& name, float x0, float x1, float top = 0);
/// The input source with its on-screen joystick, and a pause manager.
std::string InputSource();
/// The "ELVES" container with the given elves.
std::string ElvesRoot(const std::vector<std::string>& elves);
/// An elf standing with its feet at (x, y); `extra` adds fields to its ElvesControl.
std::string Elf(const std::string& name, float x, float y, const std::string& extra = "");
/// A path with control points at the given positions (a static trigger tagged "Stick").
std::string Path(const std::string& name, const std::vector<engine::Vector3>& points);
/// A piece of clothing 1 wide and 1 high centred at (x, y) whose hanging point sits 0.75
/// above its centre. `path` names the path it hangs on ("" for none).
std::string Clothes(const std::string& name, float x, float y, const std::string& path,
                    const std::string& extra = "");
/// A sun whose light is a box of `size` centred at (x, y), not turned.
std::string Sun(const std::string& name, float x, float y, engine::Vector2 size,
                const std::string& extra = "");
/// The sun registry with the given suns as children.
std::string SunRoot(const std::vector<std::string>& suns);
/// The clip table with the test clips (Sound/Test/...).
std::string ClipTable();
/// A static solid box tagged "DefeatArea".
std::string DefeatArea(float x, float y, engine::Vector2 size);

}  // namespace testing_support
