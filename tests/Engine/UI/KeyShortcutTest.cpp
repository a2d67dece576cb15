// Desktop keys that tap UI elements: through the pointer path, so a covered element or a
// control gated by a canvas group does not react.
#include "Engine/UI/KeyShortcut.h"

#include <gtest/gtest.h>

#include "Engine/Input/InputSystem.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::UITest;

namespace {

// Each test starts from a canvas with one button that has a KeyShortcut for Escape, injects keys
// through the InputSystem and counts the button's clicks. The tests differ in what stands between
// key and button: nothing, a covering image or a canvas group.
class KeyShortcutTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = &MakeCanvas();
        GameObject& b = MakeImage(*canvas, "Pause", {0, 0}, {100, 100});
        button = &b.AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        b.AddComponent<KeyShortcut>().key = "Escape";
        Frames(1);
    }
    void PressKey(const char* name) {
        std::string error;
        // A failed ASSERT leaves only this helper; the calling test carries on to its own checks.
        ASSERT_TRUE(runtime->GetService<InputSystem>().InjectKey(name, error)) << error;
        // The tap needs several frames to play out, since press and release do not land in the
        // same one.
        Frames(4);
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(KeyShortcutTest, TheKeyTapsTheElement) {
    PressKey("Escape");
    EXPECT_EQ(clicks, 1);
    PressKey("Space");
    // The count is never reset, so 1 here means Space added nothing.
    EXPECT_EQ(clicks, 1);
}

TEST_F(KeyShortcutTest, ACoveredElementIsNotTapped) {
    // A later sibling of the button, 400 x 400 about the same centre, so it hides the whole 100 x
    // 100 button from the pointer.
    MakeImage(*canvas, "Window", {0, 0}, {400, 400});
    PressKey("Escape");
    EXPECT_EQ(clicks, 0);
}

TEST_F(KeyShortcutTest, AGatedButtonDoesNotReact) {
    // The group sits on the canvas, above the button, and reaches it through the hierarchy.
    canvas->AddComponent<CanvasGroup>().interactable = false;
    PressKey("Escape");
    EXPECT_EQ(clicks, 0);
}
