#pragma once
// Something a sorted frame can be drawn into: the window or an off-screen picture.

namespace engine {

class DrawList;
struct RenderView;

class FrameSink {
public:
    virtual ~FrameSink() = default;
    /// Size of the target in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Clears to the view's background and draws the sorted items.
    virtual void DrawFrame(const DrawList& sorted, const RenderView& view) = 0;
};

}  // namespace engine
