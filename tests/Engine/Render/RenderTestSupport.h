#pragma once
// Helpers for render tests: a component that submits fixed items, and pixel checks.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Render/DrawItem.h"
#include "Engine/Render/Drawable.h"
#include "Engine/Render/RenderView.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"

namespace testing_support {

/// Calls `submit` every drawn frame.
class ItemSource : public engine::Component, public engine::Drawable {
public:
    std::function<void(engine::DrawList&, const engine::RenderView&)> submit;
    void OnEnable() override { engine::Renderer::Get().Register(*this); }
    void OnDisable() override { engine::Renderer::Get().Unregister(*this); }
    void CollectDrawItems(engine::DrawList& list, const engine::RenderView& view) override {
        if (submit) submit(list, view);
    }
};

/// Pixel (x, y) from the bottom-left, as 0..255 channels.
inline engine::Color32 PixelAt(const engine::Texture& t, int x, int y) {
    return t.GetPixel(x, y);
}

/// True when every channel is within `tolerance` of the expected value.
inline ::testing::AssertionResult Near(engine::Color32 got, engine::Color32 want,
                                       int tolerance = 3) {
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b) &&
        close(got.a, want.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
           << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
           << int(want.a) << ")";
}

}  // namespace testing_support
