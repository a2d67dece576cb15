/*
 * Places the face from the shared movement input instead of from the handle's live position. Awake
 * records the handle's starting point and derives the travel from its width; Update then sets the
 * face's x from these and `move`, leaving its y alone.
 */
#include "Scripts/UI/JoyStick/UIFace.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/MoveFunction.h"

void UIFace::Awake() {
    rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (engine::RectTransform* handle = Handle.Get()) {
        HandlePos = handle->anchoredPosition();
        // For a handle 200 wide the range is 40, so a `move` of -0.5 puts the face 20 left of the
        // start.
        moveRange = handle->rect().width / 5;
    } else {
        engine::Log::Error("UIFace '" + gameObject().Path() +
                           "': field 'Handle' names no UI rectangle; the face stays still");
    }
}

void UIFace::Update() {
    MoveFunction* input = MoveFunction::Instance();
    engine::RectTransform* rect = rectTransform.Get();
    if (!input || !rect) return;
    rect->SetAnchoredPosition({HandlePos.x + moveRange * input->move, rect->anchoredPosition().y});
}

struct UIFaceReflection {
    static void Register(engine::TypeBuilder<UIFace>& type) {
        type.Field("Handle", &UIFace::Handle)
            .State("rectTransform", &UIFace::rectTransform)
            .State("HandlePos", &UIFace::HandlePos)
            .State("moveRange", &UIFace::moveRange);
    }
};

ENGINE_REFLECT(UIFace) {
    UIFaceReflection::Register(type);
}
