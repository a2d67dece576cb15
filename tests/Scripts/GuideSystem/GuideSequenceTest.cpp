// The guide sequence: steps run one per trigger, dialogue-only steps at the screen centre,
// button steps that highlight and wait for a press, the mother substitution, the box beside
// the button (flipping near the edges) and the step's close.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "GuideTestSupport.h"
#include "Scripts/GuideSystem/GuideController.h"
#include "Scripts/GuideSystem/GuideDialogueManager.h"
#include "Scripts/GuideSystem/GuideManager.h"

using namespace engine;
using namespace testing_support;

namespace {

// Talk, highlight the first button, talk, highlight the next, end.
const char* kTwoButtons =
    "#,0,A,Feng,hello,1,OnDN,,\n"
    "#,1,A,Feng,press the first,2,OnGB,,\n"
    "#,2,A,Feng,now the second,3,OnGB,,\n"
    "#,3,A,Feng,well done,4,OnDN,,\n"
    "END,4,,,,,OnED,\n";
const char* kTalk =
    "#,0,B,Cheng,first line,1,OnGB,,\n"
    "#,1,B,Cheng,second line,2,OnDN,,\n"
    "END,2,,,,,,\n";

class GuideSequenceTest : public GuideSceneTest {
protected:
    bool ButtonOn() { return Guide().GuideButtonEnabled(); }
    std::string StateName() { return Guide().StateName(); }
    int Boxes() {
        int n = 0;
        Transform& canvas = Obj("Guide").transform();
        for (int i = 0; i < canvas.childCount(); ++i)
            n += canvas.GetChild(i).gameObject().GetComponent<GuideDialogueManager>() &&
                 !canvas.GetChild(i).gameObject().IsDestroyRequested();
        return n;
    }
    void Tap() { TapAt({960, 1000}); }  // on the mask, away from every button and the box
    void Release() { Frames(3); }
};

}  // namespace

TEST_F(GuideSequenceTest, StepsRunOnePerTriggerAndATriggerAfterTheLastDoesNothing) {
    Script("talk", kTalk);
    Load(R"([{}, {}])", {"talk", "talk"});
    EXPECT_EQ(StateName(), "Idle");
    Guide().GuideTheNextButton();
    EXPECT_EQ(Guide().guideIndex, 1);
    EXPECT_EQ(Box()->dialogueRows.size(), 4u);
    Tap();
    Tap();  // the end row
    Frames(60);
    EXPECT_EQ(Boxes(), 0);
    Guide().GuideTheNextButton();
    EXPECT_EQ(Guide().guideIndex, 2);
    EXPECT_EQ(Boxes(), 1);
    Tap();
    Tap();
    Frames(60);
    Guide().GuideTheNextButton();  // a third trigger
    EXPECT_EQ(Guide().guideIndex, 2);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(StateName(), "Idle");
}

// A step without buttons: the box around the screen centre, the guide button on, and the
// first row's effect (here OnGB) not run; the first tap's row runs its own effect.
TEST_F(GuideSequenceTest, ADialogueOnlyStepTalksAtTheScreenCentre) {
    Script("talk", kTalk);
    Load(R"([{"buttonGuide": [], "mother": []}])", {"talk"});
    Guide().GuideTheNextButton();
    Frames(40);
    auto& box = *RectTransform::Of(&Guide().Dialogue()->transform());
    EXPECT_EQ(box.position().x, 960);  // no direction from the middle
    EXPECT_EQ(box.position().y, 540);
    EXPECT_EQ(box.pivot(), (Vector2{0, 1}));  // hanging right of and below the point
    EXPECT_TRUE(ButtonOn());
    EXPECT_EQ(StateName(), "Talking");
    EXPECT_TRUE(Box()->continueMark->activeSelf()) << "a tap goes on";
    EXPECT_EQ(Guide().dialogueEffect, "OnGB");
    EXPECT_EQ(MaskMaterial().GetFloat("_SliderX"), 0) << "OnGB of the first row did not run";
    EXPECT_EQ(Mask().color, (Color{1, 1, 1, 0.5f}));
    EXPECT_TRUE(Mask().raycastTarget);
    Tap();
    EXPECT_EQ(Box()->dialogueIndex, 2);
    EXPECT_TRUE(ButtonOn()) << "the second row's OnDN";
}

// A button step: the box opens by the first button; OnGB highlights it (touches elsewhere
// are caught and change nothing); its press runs its own action and advances the script;
// a second press of it no longer does.
TEST_F(GuideSequenceTest, AHighlightedButtonAdvancesOnceAndTouchesElsewhereAreCaught) {
    Script("two", kTwoButtons);
    Load(R"([{"buttonGuide": ["Canvas/Buttons/Play", "Canvas/Buttons/Right"], "mother": [0, 0]}])",
         {"two"});
    Guide().GuideTheNextButton();
    Release();
    EXPECT_EQ(StateName(), "Talking");
    Tap();
    Release();
    EXPECT_EQ(StateName(), "Highlighting");
    EXPECT_FALSE(Box()->continueMark->activeSelf()) << "only the button goes on";
    EXPECT_EQ(Guide().buttonRect.Get(), &Obj("Canvas/Buttons/Play"));
    EXPECT_EQ(Guide().buttonRectNext.Get(), &Obj("Canvas/Buttons/Right"));
    EXPECT_FALSE(ButtonOn());
    Frames(60);
    EXPECT_NEAR(MaskMaterial().GetFloat("_SliderX"), 50, 0.01);

    int index = Box()->dialogueIndex;
    TapOn("Canvas/Buttons/Right");  // caught by the mask: the guide button is off
    Tap();
    EXPECT_EQ(Box()->dialogueIndex, index);
    EXPECT_EQ(StateName(), "Highlighting");
    EXPECT_EQ(clicks, 0);

    Button& play = *Obj("Canvas/Buttons/Play").GetComponent<Button>();
    TapOn("Canvas/Buttons/Play");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Box()->dialogueIndex, 3);
    EXPECT_EQ(play.onClick.ListenerCount(), 1) << "only the test's own listener is left";
    Release();
    EXPECT_EQ(Guide().buttonRect.Get(), &Obj("Canvas/Buttons/Right"));
    play.Press();  // under the mask now; pressed from code it still runs only its own action
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Box()->dialogueIndex, 3);
}

// mother = [2]: the listed object's second child is the button; OnGB at the last entry
// keeps the index and the next entry, so the same button is guided to again.
TEST_F(GuideSequenceTest, MotherPicksAChildAndTheLastButtonIsGuidedToAgain) {
    Script("again", "#,0,A,Feng,here,1,OnGB,,\n#,1,A,Feng,again,2,OnGB,,\nEND,2,,,,,,\n");
    Load(R"([{"buttonGuide": ["Canvas/Buttons/Mother"], "mother": [2]}])", {"again"});
    Guide().GuideTheNextButton();
    Release();
    EXPECT_EQ(Guide().buttonRect.Get(), &Obj("Canvas/Buttons/Mother/Second"));
    EXPECT_EQ(Guide().buttonIndex, 0);
    EXPECT_EQ(Guide().buttonRectNext.Get(), nullptr);
    EXPECT_EQ(StateName(), "Highlighting");
    TapOn("Canvas/Buttons/Mother/Second");
    Release();
    EXPECT_EQ(Guide().buttonIndex, 0);
    EXPECT_EQ(Guide().buttonRect.Get(), &Obj("Canvas/Buttons/Mother/Second"));
    EXPECT_EQ(StateName(), "Highlighting");
    // The press shows the end row: the action comes off the button all the same, and the
    // release after it finds no button list (isMother still [2]) and substitutes nothing.
    TapOn("Canvas/Buttons/Mother/Second");
    EXPECT_EQ(Obj("Canvas/Buttons/Mother/Second").GetComponent<Button>()->onClick.ListenerCount(),
              0);
    Release();
    EXPECT_EQ(StateName(), "Closing");
    EXPECT_FALSE(Guide().GuideButtonEnabled());
    EXPECT_EQ(Guide().buttonRect.Get(), nullptr);
    EXPECT_EQ(Guide().isMother, (std::vector<int>{2}));
}

// A button step that comes while another step is at its third button keeps the index
// (introduced is still set), beyond its own shorter list: nothing is substituted or
// indexed out of range, and the current row's effect runs on the button it has.
TEST_F(GuideSequenceTest, AStepArrivingMidStepWithAShorterListStaysInRange) {
    Script("three",
           "#,0,A,Feng,a,1,OnGB,,\n#,1,A,Feng,b,2,OnGB,,\n#,2,A,Feng,c,3,OnGB,,\n"
           "END,3,,,,,,\n");
    Script("one", "#,0,A,Feng,here,1,OnGB,,\nEND,1,,,,,,\n");
    Load(
        R"([{"buttonGuide": ["Canvas/Buttons/Play", "Canvas/Buttons/Right", "Canvas/Buttons/Bottom"],
              "mother": [0, 0, 0]},
             {"buttonGuide": ["Canvas/Buttons/Mother"], "mother": [1]}])",
        {"three", "one"});
    Guide().GuideTheNextButton();
    Release();
    TapOn("Canvas/Buttons/Play");
    Release();
    EXPECT_EQ(Guide().buttonIndex, 2);
    Guide().GuideTheNextButton();
    Release();
    EXPECT_EQ(Guide().buttonRects.size(), 1u);
    EXPECT_EQ(Guide().buttonIndex, 2);
    EXPECT_EQ(Guide().buttonRect.Get(), &Obj("Canvas/Buttons/Right"));
    EXPECT_EQ(StateName(), "Highlighting");
}

// The box hangs right of and below the button, flipping left near the right edge and up
// near the bottom edge.
TEST_F(GuideSequenceTest, TheBoxFlipsNearTheRightAndBottomEdges) {
    Script("one", "#,0,A,Feng,here,1,OnED,,\nEND,1,,,,,,\n");
    Load(R"([{"buttonGuide": ["Canvas/Buttons/Mother/First"], "mother": [0]}])", {"one"});
    Guide().GuideTheNextButton();
    auto& box = *RectTransform::Of(&Guide().Dialogue()->transform());
    struct Case {
        const char* button;
        Vector2 pivot;
    } cases[] = {{"Canvas/Buttons/Mother/First", {0, 1}},
                 {"Canvas/Buttons/Right", {1, 1}},
                 {"Canvas/Buttons/Bottom", {0, 0}}};
    for (const Case& c : cases) {
        Guide().UISetPos(Middle(c.button), box);
        Frames(40);
        EXPECT_EQ(box.pivot(), c.pivot) << c.button;
        // Moved from the button towards the middle by the box's height.
        Vector2 from = Middle(c.button), to{960, 540};
        Vector2 d = (to - from).Normalized() * box.sizeDelta().y;
        EXPECT_NEAR(box.position().x, from.x + d.x, 0.01) << c.button;
        EXPECT_NEAR(box.position().y, from.y + d.y, 0.01) << c.button;
    }
}

// A button step that comes while a step's mask is shown opens no second box; the end row
// hides the mask at once and fades the box for 0.8 s before it goes.
TEST_F(GuideSequenceTest, TheEndRowHidesTheMaskAtOnceWhileTheBoxFades) {
    Script("calm", "#,0,B,Cheng,first,1,OnDN,,\n#,1,B,Cheng,second,2,OnDN,,\nEND,2,,,,,,\n");
    Script("one", "#,0,A,Feng,here,1,OnDN,,\nEND,1,,,,,,\n");
    Load(R"([{}, {"buttonGuide": ["Canvas/Buttons/Play"], "mother": [0]}])", {"calm", "one"});
    Guide().GuideTheNextButton();
    Guide().GuideTheNextButton();
    EXPECT_EQ(Boxes(), 1);
    Release();
    EXPECT_TRUE(ButtonOn()) << "straight to the current row's effect";
    Tap();
    Tap();  // the end row of the first script, still in the first box
    EXPECT_EQ(Mask().color, (Color{0, 0, 0, 0}));
    EXPECT_FALSE(Mask().raycastTarget);
    EXPECT_EQ(StateName(), "Closing");
    auto* group = Guide().Dialogue()->gameObject().GetComponent<CanvasGroup>();
    Frames(24);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    EXPECT_EQ(Boxes(), 1);
    Frames(30);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(StateName(), "Idle");
    EXPECT_TRUE(Guide().buttonRects.empty());
    EXPECT_EQ(Guide().buttonIndex, 0);
}

// Regression: a dialogue-only step whose trigger came while a button step was highlighting
// opened a second box and left the first one on screen for good, its button still hooked.
TEST_F(GuideSequenceTest, ADialogueOnlyStepArrivingMidStepReplacesTheBox) {
    Script("two", kTwoButtons);
    Script("talk", kTalk);
    Load(R"([{"buttonGuide": ["Canvas/Buttons/Play", "Canvas/Buttons/Right"], "mother": [0, 0]},
             {}])",
         {"two", "talk"});
    Guide().GuideTheNextButton();
    Release();
    Tap();
    Release();
    ASSERT_EQ(StateName(), "Highlighting");
    Guide().GuideTheNextButton();
    Frames(1);
    EXPECT_EQ(Boxes(), 1);
    EXPECT_EQ(Box()->scriptName(), "Test/talk");
    EXPECT_EQ(Obj("Canvas/Buttons/Play").GetComponent<Button>()->onClick.ListenerCount(), 1);
    EXPECT_EQ(StateName(), "Talking");
    Tap();
    Tap();
    Frames(60);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(StateName(), "Idle");
    EXPECT_EQ(Mask().color, (Color{0, 0, 0, 0}));
}

// Steps that name their event open at that event only, passing over steps whose events will
// not come (a level played again in the same run, where the one-shot events fired already);
// a step naming no event opens at whichever comes; an event with no step left does nothing.
TEST_F(GuideSequenceTest, AStepNamingItsEventOpensAtThatEventOnly) {
    Script("talk", kTalk);
    Script("one", "#,0,A,Feng,here,1,OnDN,,\nEND,1,,,,,,\n");
    Load(R"([{"trigger": "LevelStart"}, {"trigger": "Possess"}, {}, {"trigger": "SunGain"}])",
         {"talk", "talk", "one", "one"});
    Guide().GuideTheStepOf("LevelStart");
    EXPECT_EQ(Guide().guideIndex, 1);
    Tap();
    Tap();
    Frames(60);
    Guide().GuideTheStepOf("SunGain");  // the possess step is passed over; the open one taken
    EXPECT_EQ(Guide().guideIndex, 3);
    EXPECT_EQ(Box()->scriptName(), "Test/one");
    Tap();
    Frames(60);
    Guide().GuideTheStepOf("SunGain");
    EXPECT_EQ(Guide().guideIndex, 4);
    Tap();
    Frames(60);
    EXPECT_EQ(Boxes(), 0);
    Guide().GuideTheStepOf("Possess");  // nothing left for it
    EXPECT_EQ(Guide().guideIndex, 4);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(StateName(), "Idle");
}

// A window resized (or a phone turned) while a step is up: the box and the hole were placed
// for the old shape, and a box placed on a portrait screen beside a button near its top hung
// above a landscape screen (the button anchored to the corner, as the HUD's are). They follow the
// button (or the middle) to where a step opened at the new size would put them.
TEST_F(GuideSequenceTest, AResizedScreenKeepsTheBoxAndTheHoleBesideTheirButton) {
    struct Case {
        const char* what;
        const char* steps;
        Vector2 from, to;
    } cases[] = {
        {"a highlighted button, landscape to portrait",
         R"([{"buttonGuide": ["Canvas/Buttons/TopLeft"], "mother": [0]}])",
         {1920, 1080},
         {720, 1600}},
        {"a highlighted button, portrait to landscape",
         R"([{"buttonGuide": ["Canvas/Buttons/TopLeft"], "mother": [0]}])",
         {720, 1600},
         {2560, 1080}},
        {"a dialogue-only step, tall to square",
         R"([{"buttonGuide": [], "mother": []}])",
         {1080, 2400},
         {1000, 1000}},
    };
    Script("highlight", "#,0,A,Feng,press it,1,OnGB,,\nEND,1,,,,,,\n");
    Script("talk", kTalk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(int(c.from.x), int(c.from.y));
        Load(c.steps,
             {std::string(c.steps).find("TopLeft") != std::string::npos ? "highlight" : "talk"});
        Guide().GuideTheNextButton();
        Frames(60);
        const bool highlighting = StateName() == "Highlighting";
        Screen::SetSize(int(c.to.x), int(c.to.y));
        Frames(60);
        auto& box = *RectTransform::Of(&Guide().Dialogue()->transform());
        const Vector3 placed = box.position();
        const Vector4 hole = MaskMaterial().GetVector("_Center");
        // Where a step opened at this size puts them.
        GameObject* button = Guide().buttonRect.Get();
        Guide().UISetPos(
            button ? Middle("Canvas/Buttons/TopLeft") : Vector2{c.to.x / 2, c.to.y / 2}, box);
        if (highlighting)
            Controller().Guide(*Obj("Guide").GetComponent<Canvas>(),
                               *RectTransform::Of(&button->transform()), GuideType::Rect);
        Frames(60);
        EXPECT_NEAR(placed.x, box.position().x, 0.01);
        EXPECT_NEAR(placed.y, box.position().y, 0.01);
        EXPECT_NEAR(hole.x, MaskMaterial().GetVector("_Center").x, 0.01);
        EXPECT_NEAR(hole.y, MaskMaterial().GetVector("_Center").y, 0.01);
        Vector3 corners[4];
        box.GetWorldCorners(corners);
        EXPECT_GE(corners[0].y, 0);
        EXPECT_LE(corners[2].y, c.to.y);
    }
}
