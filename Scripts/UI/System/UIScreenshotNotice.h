#pragma once
// UIScreenshotNotice (on the boot scene's UIRoot, so it lives across scenes): when the
// window saves a screenshot (F12), a short notice at the top of the screen names the file
// for a few seconds, over every window.

#include <memory>
#include <string>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace UI {

class UIScreenshotNotice : public engine::Component {
public:
    /// The notice; its "Panel/Text" gets the line.
    std::shared_ptr<engine::Prefab> noticePrefab;
    /// Real seconds the notice stays.
    float seconds = 3;

    // State, public for the state dump.
    std::string shownText;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> notice_;
    std::string pending_;
    double until_ = 0;
    engine::CallbackList<const std::string&>::Token token_ = 0;
};

}  // namespace UI
