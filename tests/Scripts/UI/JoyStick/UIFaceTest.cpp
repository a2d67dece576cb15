// The joystick face follows the horizontal input by up to a fifth of the handle's width.
#include "Scripts/UI/JoyStick/UIFace.h"

#include <gtest/gtest.h>

#include "Engine/UI/RectTransform.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

TEST_F(GameplayTest, TheJoystickFaceSlidesWithTheInput) {
    Load({InputSource(), R"({"name": "Canvas", "transform": {"type": "RectTransform"},
          "components": [{"type": "Canvas"}],
          "children": [
            {"name": "Handle", "transform": {"type": "RectTransform", "anchoredPosition": [30, 40],
               "sizeDelta": [150, 150]}},
            {"name": "Face", "transform": {"type": "RectTransform", "anchoredPosition": [0, -12]},
             "components": [{"type": "UIFace", "Handle": "Canvas/Handle"}]}]})"});
    auto& face = static_cast<RectTransform&>(Obj("Canvas/Face").transform());
    struct Case {
        float move, x;
    };
    // The face's x is the handle's x plus move times a fifth of its width, here 150 / 5 = 30.
    // Input 0 gives 30, input 1 gives 30 + 30 = 60 and input -0.5 gives 30 - 15 = 15. The face's
    // own x of 0 plays no part, while its y of -12 is kept.
    for (Case c : {Case{0, 30}, Case{1, 60}, Case{-0.5f, 15}}) {
        SCOPED_TRACE(c.move);
        SetMove(c.move);
        Frames(2);
        EXPECT_NEAR(face.anchoredPosition().x, c.x, 1e-3f);
        EXPECT_NEAR(face.anchoredPosition().y, -12, 1e-3f);
    }
}
