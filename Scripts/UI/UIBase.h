#pragma once
// Base of the game's windows: closes its own window with a result, plays the click, and
// tells the listeners how the window was closed.

#include <functional>
#include <typeindex>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerEvents.h"

namespace UI {

class UIBase : public engine::Component, public engine::IPointerDownHandler {
public:
    enum class WindowResult { NONE = 0, Yes = 1, No = 2 };
    using CloseHandler = std::function<void(UIBase& sender, WindowResult result)>;

    /// The window's root object, set on the template (the framework does not read it).
    engine::Ref<engine::GameObject> Root;

    /// The window's own class: the key the window manager closes it under.
    virtual std::type_index Type() const { return std::type_index(typeid(*this)); }

    /// Adds a listener told once when this window closes; returns a token for removal.
    engine::CallbackList<UIBase&, WindowResult>::Token AddCloseListener(CloseHandler handler) {
        return OnClose.Add(std::move(handler));
    }
    void RemoveCloseListener(engine::CallbackList<UIBase&, WindowResult>::Token token) {
        OnClose.Remove(token);
    }

    /// Closes this window: the click (if asked), the manager's close, then the listeners
    /// (once; they are dropped afterwards).
    void Close(bool needSound, WindowResult result);
    /// For close buttons: Close(true, NONE).
    virtual void OnCloseClick();
    /// For "no" buttons: Close(true, No).
    virtual void OnNoClick();
    /// For "yes" buttons: Close(true, Yes).
    virtual void OnYesClick();

    /// Writes "<object name> Clicked" when the pointer presses on the window.
    void OnPointerDown(engine::PointerEventData& data) override;

private:
    engine::CallbackList<UIBase&, WindowResult> OnClose;
};

}  // namespace UI
