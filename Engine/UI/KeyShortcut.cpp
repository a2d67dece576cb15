#include "Engine/UI/KeyShortcut.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Screen.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

namespace engine {

std::optional<Vector2> KeyShortcut::ReachableCentre(Component& element) {
    auto* rt = dynamic_cast<RectTransform*>(&element.transform());
    Canvas* canvas = rt ? Canvas::Of(element.gameObject()) : nullptr;
    if (!canvas) return std::nullopt;
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const Camera* cam = canvas->worldCamera();
    Vector2 centre = (RectTransformUtility::WorldToScreenPoint(cam, corners[0]) +
                      RectTransformUtility::WorldToScreenPoint(cam, corners[2])) *
                     0.5f;
    if (centre.x < 0 || centre.y < 0 || centre.x > Screen::width() || centre.y > Screen::height())
        return std::nullopt;
    GameObject* top = Runtime::Get().GetService<EventSystem>().RaycastTop(centre);
    // Only when a finger there would touch this element: a window over it takes nothing.
    if (!top || !top->transform().IsChildOf(element.transform())) return std::nullopt;
    return centre;
}

bool KeyShortcut::Tap() {
    std::optional<Vector2> centre = ReachableCentre(*this);
    if (!centre) return false;
    Runtime::Get().GetService<EventSystem>().QueueTap(kPointerId, *centre);
    return true;
}

void KeyShortcut::Update() {
    // Only a frame with a key down can tap. Names not looked up yet still are at once, so
    // a wrong one is reported in the frame it appears, as always.
    if (!Input::AnyKeyDown() && key == lookedUpKey_ && alternateKey == lookedUpAlternate_) return;
    lookedUpKey_ = key;
    lookedUpAlternate_ = alternateKey;
    const bool down = (!key.empty() && Input::GetKeyDown(key)) ||
                      (!alternateKey.empty() && Input::GetKeyDown(alternateKey));
    if (down) Tap();
}

ENGINE_REFLECT(KeyShortcut) {
    type.Base<Component>()
        .Field("key", &KeyShortcut::key)
        .Field("alternateKey", &KeyShortcut::alternateKey)
        .Method("Tap", &KeyShortcut::Tap);
}

}  // namespace engine
