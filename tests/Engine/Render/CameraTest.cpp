/*
 * Checks how an orthographic camera maps points between world, screen and viewport, how its size
 * sets the zoom, and which camera counts as the main one. Every test runs on an 800 x 400 screen,
 * set before the test body, and the expected pixel values depend on that size. Cameras are made
 * through one helper and then queried directly; nothing is rendered.
 */
#include "Engine/Render/Camera.h"

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Support/EngineFixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineTest {
protected:
    // The base set-up runs first, then the screen gets a 2:1 shape, so a camera of size 5 sees 20
    // x 10 units.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(800, 400);
    }
    // The size is half the visible height in world units, so pixels per unit are 400 / (2 * size).
    Camera& Make(const std::string& name, Vector3 at, float size) {
        GameObject& g = GameObject::Create(name);
        g.transform().localPosition = at;
        Camera& c = g.AddComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }
};

TEST_F(CameraTest, ConvertsBetweenWorldScreenAndViewport) {
    // Size 5 on a 400 px high screen: 40 px per unit; the camera centre is the screen centre.
    Camera& cam = Make("Main Camera", {10, -2, -10}, 5);
    struct Case {
        Vector3 world;
        Vector3 screen;
    } cases[] = {
        {{10, -2, 0}, {400, 200, 10}},
        {{0, -2, 0}, {0, 200, 10}},
        {{20, 3, 5}, {800, 400, 15}},
        {{11.5f, -1.25f, 0}, {460, 230, 10}},
    };
    // In the last case the point is 1.5 right of and 0.75 above the camera: 400 + 60 = 460 and 200
    // + 30 = 230. Screen z is the distance from the camera plane, 0 - (-10) = 10, and the way back
    // needs it to recover world z.
    for (const Case& c : cases) {
        Vector3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_NEAR(s.z, c.screen.z, 1e-3);
        Vector3 back = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_NEAR(back.z, c.world.z, 1e-3);
    }
    // Viewport (1, 1) is the top right corner: 10 + 10 and -2 + 5.
    Vector3 corner = cam.ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(corner.x, 20, 1e-4);
    EXPECT_NEAR(corner.y, 3, 1e-4);
    // 5 of 20 units right and 2.5 of 10 up from the centre are both 0.5 + 0.25.
    Vector3 vp = cam.WorldToViewportPoint({15, 0.5f, 0});
    EXPECT_NEAR(vp.x, 0.75f, 1e-4);
    EXPECT_NEAR(vp.y, 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.f);
}

TEST_F(CameraTest, ZoomFollowsOrthographicSize) {
    Camera& cam = Make("Main Camera", {0, 0, -10}, 10);  // 20 px per unit
    EXPECT_NEAR(cam.WorldToScreenPoint({5, 5, 0}).x, 500, 1e-3);
    // The size is changed on a live camera, so the next conversion must use the new value: 400 + 5
    // * 80 = 800.
    cam.orthographicSize = 2.5f;  // 80 px per unit
    EXPECT_NEAR(cam.WorldToScreenPoint({5, 5, 0}).x, 800, 1e-3);
}

TEST_F(CameraTest, MainPrefersTheTaggedOrNamedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = Make("Minimap", {}, 5);
    EXPECT_EQ(Camera::main(), &other);
    Camera& named = Make("Main Camera", {}, 5);
    EXPECT_EQ(Camera::main(), &named);
    GameObject& tagged = GameObject::Create("Cam");
    tagged.tag = "MainCamera";
    Camera& t = tagged.AddComponent<Camera>();
    // The tag must win even with a negative depth.
    t.depth = -1;
    EXPECT_EQ(Camera::main(), &t);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::main(), &named);
    Destroy(named.gameObject());
    // A frame runs after Destroy before the main camera is asked for again.
    Frames(1);
    EXPECT_EQ(Camera::main(), &other);
}

}  // namespace
