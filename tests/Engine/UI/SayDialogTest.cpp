// The flowcharts' dialogue panel: the speaker's name and portrait, the line revealed a few
// characters at a time, and taps on the panel (through the pointer path) that first show
// the whole line and then let the story go on.
#include "Engine/UI/SayDialog.h"

#include <gtest/gtest.h>

#include "Engine/Story/Flowchart.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

using namespace engine;
using testing_support::UITest;

namespace {

// The panel starts inactive, so the first Say has to show it. Both Text children and the Face
// image have raycastTarget off, which leaves the panel's own Image to take the taps. SetBool comes
// after both Says, so Done turns true only once the story has moved past the second line.
const char* kScene = R"({"format": 1, "objects": [
  {"name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [{"name": "UIDialogue", "active": false,
     "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Image"},
       {"type": "SayDialog", "nameText": "Canvas/UIDialogue/Name", "storyText": "Canvas/UIDialogue/Line",
        "portrait": "Canvas/UIDialogue/Face", "continueMark": "Canvas/UIDialogue/Next",
        "charactersPerSecond": 6, "portraits": [{"character": "小飞", "sprite": "Sprites/UI/white"}]}],
     "children": [
       {"name": "Name", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "raycastTarget": false}]},
       {"name": "Line", "transform": {"type": "RectTransform"}, "components": [{"type": "Text", "raycastTarget": false}]},
       {"name": "Face", "transform": {"type": "RectTransform"}, "components": [{"type": "Image", "raycastTarget": false}]},
       {"name": "Next", "active": false, "transform": {"type": "RectTransform"}}]}]},
  {"name": "Story", "components": [{"type": "Flowchart", "sayDialog": "Canvas/UIDialogue",
     "variables": [{"name": "Done", "value": false}],
     "blocks": [{"name": "Start", "runOnStart": true, "commands": [
       {"cmd": "Say", "character": "小飞", "text": "太阳出来啦！"},
       {"cmd": "Say", "character": "", "text": "风"},
       {"cmd": "SetBool", "variable": "Done", "value": true}]}]}]}
]})";

class SayDialogTest : public UITest {
protected:
    // The frame must run before the lookup: it lets the Start block reach its first Say and
    // activate the panel. Find passes over inactive objects, so looking earlier would give null
    // and the GetComponent call would dereference it.
    void SetUp() override {
        UITest::SetUp();
        LoadSceneText(kScene);
        Frames(1);
        dialog = GameObject::Find("Canvas/UIDialogue")->GetComponent<SayDialog>();
    }
    std::string Line() { return dialog->storyText->text; }
    // Being found stands for being visible: Next exists in the scene from the start, yet it counts
    // as not shown while inactive.
    bool Shown(const char* child) {
        GameObject* g = GameObject::Find(std::string("Canvas/UIDialogue/") + child);
        return g != nullptr;
    }
    // The extra frame gives the dialogue and the flowchart a chance to act on the click before the
    // test checks anything.
    void TapPanel() {
        Click({200, 900});
        Frames(1);
    }
    bool Done() {
        return GameObject::Find("Story")->GetComponent<Flowchart>()->GetBooleanVariable("Done");
    }
    SayDialog* dialog = nullptr;
};

}  // namespace

TEST_F(SayDialogTest, RevealsTheLineAndWaitsForTaps) {
    ASSERT_TRUE(dialog->gameObject().activeSelf()) << "the first Say shows the panel";
    EXPECT_EQ(dialog->nameText->text, "小飞");
    EXPECT_TRUE(Shown("Face"));
    EXPECT_TRUE(dialog->IsRevealing());
    // 0.5 s x 6 = 3 characters. Each of these takes three bytes in UTF-8, so a cut counted in
    // bytes would split one.
    Seconds(0.5f);  // 6 characters a second: three of six, cut between characters
    EXPECT_EQ(Line(), "太阳出");
    EXPECT_FALSE(Shown("Next"));

    TapPanel();  // the whole line at once
    EXPECT_EQ(Line(), "太阳出来啦！");
    EXPECT_TRUE(dialog->IsWaitingForPlayer());
    EXPECT_TRUE(Shown("Next"));

    TapPanel();  // go on
    Frames(1);
    EXPECT_EQ(Line(), "");
    EXPECT_FALSE(Shown("Name")) << "a line without a speaker hides the name";
    EXPECT_FALSE(Shown("Face"));
    // One character needs 1/6 s, about 0.17 s, so the line is complete by itself and a single tap
    // then moves on.
    Seconds(0.3f);
    EXPECT_EQ(Line(), "风");
    EXPECT_FALSE(Done());
    TapPanel();
    Frames(1);
    EXPECT_TRUE(Done());
}

// Calls Continue directly, without the pointer path. Each line takes two calls, and the two frames
// after each pair let the flowchart run its next command.
TEST_F(SayDialogTest, TapsWhileNothingWaitsDoNothing) {
    dialog->Continue();  // revealing: shows the line
    dialog->Continue();  // goes on
    Frames(2);
    dialog->Continue();  // the second line: shown whole
    dialog->Continue();
    Frames(2);
    EXPECT_TRUE(Done());
    // The story has ended, so this extra call must not bring back a waiting state.
    dialog->Continue();
    EXPECT_FALSE(dialog->IsWaitingForPlayer());
}
