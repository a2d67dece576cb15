#pragma once
// A screen-space canvas with a few buttons under the tutorial guide (mask, both hole shapes,
// guide sequence and its guide button), the real dialogue box template, and scripts written
// into the test's asset root.

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Support/GameFixture.h"

class GuideController;
class GuideDialogueManager;
class GuideManager;

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace testing_support {

class GuideSceneTest : public GameTest {
protected:
    /// Writes "Resources/Test/<name>.txt".
    void Script(const std::string& name, const std::string& text);
    /// Loads the scene; `steps` is the guide's "buttonGuides" JSON, `files` the script names
    /// under Test/ (one per step); `guide` overrides the guide object's components.
    void Load(const std::string& steps, const std::vector<std::string>& files,
              const std::string& guideComponents = "");
    engine::GameObject& Obj(const std::string& path);
    GuideManager& Guide();
    GuideController& Controller();
    engine::Image& Mask();
    engine::Material& MaskMaterial();
    GuideDialogueManager* Box();
    /// A tap through the event system at a screen point (press and release, two frames).
    void TapAt(engine::Vector2 screen);
    void TapOn(const std::string& path);
    /// The screen middle of a UI element.
    engine::Vector2 Middle(const std::string& path);
    int clicks = 0;  // presses of "Canvas/Buttons/Play"
};

}  // namespace testing_support
