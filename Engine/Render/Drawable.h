#pragma once
// Drawable: a component that puts draw items on the screen. Register it with the renderer
// when it becomes active and unregister when it stops:
//
//   void OnEnable() override { Renderer::Get().Register(*this); }
//   void OnDisable() override { Renderer::Get().Unregister(*this); }
//
// Each frame that is drawn, the renderer calls CollectDrawItems on every registered drawable
// whose component is active and enabled, in registration order.

namespace engine {

class DrawList;
struct RenderView;

class Drawable {
public:
    virtual ~Drawable() = default;
    /// Adds this frame's items to `list`. Only called for frames that are drawn (headless
    /// runs skip frames no one looks at), so keep per-frame game logic out of it.
    virtual void CollectDrawItems(DrawList& list, const RenderView& view) = 0;
};

}  // namespace engine
