// Parallax layers in running scenes: where the layer sits and its texture offset as the
// camera moves and game time passes, for a world sprite and for a UI image.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Scripts/Fundamental/ParallaxCtrl.h"
#include "Scripts/Fundamental/ParallaxCtrl2.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Appends rather than "literal" + string: GCC 12 warns falsely about the latter at -O3.
std::string V(Vector2 v) {
    std::string s("[");
    s.append(std::to_string(v.x)).append(", ").append(std::to_string(v.y)).append("]");
    return s;
}

struct Rates {
    const char* name;
    Vector2 followRate{0, 0}, startRate{0, 0}, moveSpeed{0, 0}, transformRate{1, 1};
    Vector2 camera;    // where the camera is moved to
    float seconds;     // game time run before looking
    Vector2 position;  // the layer's expected (x, y); it starts at (2, -1)
    Vector2 offset;    // the expected texture offset
};

std::string Fields(const Rates& r) {
    std::string s(R"("followRate": )");
    s.append(V(r.followRate)).append(R"(, "startRate": )").append(V(r.startRate));
    s.append(R"(, "moveSpeed": )").append(V(r.moveSpeed));
    return s.append(R"(, "transformRate": )").append(V(r.transformRate));
}

std::string Camera() {
    return R"({"name": "Main Camera", "transform": {"localPosition": [0, 0, -10]},
               "components": [{"type": "Camera", "orthographicSize": 5}]})";
}

class ParallaxCtrlTest : public GameplayTest, public ::testing::WithParamInterface<Rates> {
protected:
    /// Moves the camera, then runs game time (the last frame sees the camera where it is).
    void Run(const Rates& r) {
        Frames();
        Obj("Main Camera").transform().SetPosition({r.camera.x, r.camera.y, -10});
        Seconds(r.seconds);
    }
    /// The layer's place and texture offset after the run.
    static void Expect(const Rates& r, Vector3 place, Vector2 offset) {
        EXPECT_NEAR(place.x, r.position.x, 1e-3f);
        EXPECT_NEAR(place.y, r.position.y, 1e-3f);
        EXPECT_FLOAT_EQ(place.z, 20);
        EXPECT_NEAR(offset.x, r.offset.x, 1e-3f);
        EXPECT_NEAR(offset.y, r.offset.y, 1e-3f);
    }
};

TEST_P(ParallaxCtrlTest, WorldLayer) {
    const Rates& r = GetParam();
    Load({Camera(), R"({"name": "Layer", "transform": {"localPosition": [2, -1, 20]},
        "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Test/Square"},
                       {"type": "ParallaxCtrl", )" +
                        Fields(r) + "}]}"});
    Run(r);
    Expect(r, Obj("Layer").transform().position(),
           Get<SpriteRenderer>("Layer").material()->mainTextureOffset());
}

TEST_P(ParallaxCtrlTest, UiImageLayer) {
    // An image in a world-space canvas (world units), as the levels' image layers are.
    const Rates& r = GetParam();
    Load({Camera(), R"({"name": "Canvas", "transform": {"type": "RectTransform",
        "sizeDelta": [20, 10]}, "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
        "children": [{"name": "Layer", "transform": {"type": "RectTransform",
          "anchoredPosition": [2, -1], "localPosition": [0, 0, 20], "sizeDelta": [4, 4]},
         "components": [{"type": "Image", "sprite": "Sprites/Test/Square"},
                        {"type": "ParallaxCtrl2", )" +
                        Fields(r) + "}]}]}"});
    Run(r);
    Expect(r, Obj("Canvas/Layer").transform().position(),
           Get<Image>("Canvas/Layer").material->mainTextureOffset());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParallaxCtrlTest,
    ::testing::Values(
        // The defaults: the layer moves exactly with the camera; its offset stays (0, 0).
        Rates{"Defaults", {0, 0}, {0, 0}, {0, 0}, {1, 1}, {3, 2}, 0.5f, {5, 1}, {0, 0}},
        // Not following the camera: it stays put and the camera part of the offset is gone.
        Rates{"StaysPut", {1, 1}, {0, 0}, {0, 0}, {0, 0}, {3, 2}, 0.5f, {2, -1}, {0, 0}},
        // A camera at x = 100 with rates 1 and 0.5 adds 1.0 to the offset.
        Rates{"CameraPart", {0.5f, 0}, {0, 0}, {0, 0}, {1, 1}, {100, 0}, 0.1f, {102, -1}, {1, 0}},
        // Half way across: 0.5 of the camera, 0.25 of the texture.
        Rates{"HalfRates",
              {0.25f, 1},
              {0.1f, 0.2f},
              {0, 0},
              {0.5f, 0.5f},
              {40, 10},
              0.1f,
              {22, 4},
              {0.2f, 0.3f}},
        // Drift: 0.1 and -0.2 texture widths a second; after 4 s of game time (the first
        // frame and 3.98 s), 0.4 and repeat(-0.8) = 0.2, plus the start.
        Rates{"Drift",
              {0, 0},
              {0.05f, 0},
              {0.1f, -0.2f},
              {1, 1},
              {0, 0},
              3.98f,
              {2, -1},
              {0.45f, 0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayTest, ParallaxDriftRisesToJustUnderOneOverTenSecondsThenWraps) {
    // The drift part alone, at the game times of 1/60 s frames.
    ParallaxCtrl& layer = GameObject::Create("Layer").AddComponent<ParallaxCtrl>();
    layer.moveSpeed = {0.1f, 0};
    float previous = -1, highest = 0;
    int wraps = 0;
    for (int frame = 0; frame <= 660; ++frame) {
        float t = frame / 60.f;
        float x = layer.TextureOffset(t, {0, 0}).x;
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 1);
        if (x < previous) {
            ++wraps;
            EXPECT_NEAR(t, 10.f, 1.5f / 60.f) << "wraps at 10 s";
        }
        if (t < 9.99f) highest = std::max(highest, x);
        previous = x;
    }
    EXPECT_EQ(wraps, 1);
    EXPECT_GT(highest, 0.99f);
}

TEST_F(GameplayTest, ParallaxFollowsTheCameraMovedInTheSameFrame) {
    // The layer reads the camera after every Update, so a camera moved this frame shows.
    struct Mover : Component {
        void Update() override {
            Vector3 p = transform().position();
            transform().SetPosition({p.x + 1, p.y, p.z});
        }
    };
    Load({R"({"name": "Layer", "components": [{"type": "SpriteRenderer",
               "sprite": "Sprites/Test/Square"}, {"type": "ParallaxCtrl"}]})",
          Camera()});
    Obj("Main Camera").AddComponent<Mover>();
    Frames(5);
    EXPECT_FLOAT_EQ(Obj("Layer").transform().position().x,
                    Obj("Main Camera").transform().position().x);
}

TEST_F(GameplayTest, ParallaxImageLayersDoNotShareTheirMaterial) {
    Load({Camera(), R"({"name": "Canvas", "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas"}], "children": [
        {"name": "A", "transform": {"type": "RectTransform"}, "components": [
           {"type": "Image", "material": "Materials/Test/ClothSway"},
           {"type": "ParallaxCtrl2", "moveSpeed": [0.5, 0]}]},
        {"name": "B", "transform": {"type": "RectTransform"}, "components": [
           {"type": "Image", "material": "Materials/Test/ClothSway"},
           {"type": "ParallaxCtrl2"}]}]})"});
    Seconds(1);
    EXPECT_NE(Get<Image>("Canvas/A").material, Get<Image>("Canvas/B").material);
    EXPECT_NEAR(Get<Image>("Canvas/A").material->mainTextureOffset().x, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(Get<Image>("Canvas/B").material->mainTextureOffset().x, 0);
}

}  // namespace
