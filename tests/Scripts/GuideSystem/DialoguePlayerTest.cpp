// The dialogue script player on a table of scripts: the format's edge cases, options, the
// end row, the characters' animation tracks, winking, and every fault kind as one log line.
#include <gtest/gtest.h>

#include <cstdio>

#include "Engine/Anim/SkeletonGraphic.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "GuideTestSupport.h"
#include "Scripts/GuideSystem/DialogueScript.h"
#include "Scripts/GuideSystem/GuideDialogueManager.h"
#include "Scripts/GuideSystem/GuideManager.h"

using namespace engine;
using namespace testing_support;

namespace {

class DialoguePlayerTest : public GuideSceneTest {
protected:
    /// Opens a dialogue-only step playing `script`.
    GuideDialogueManager& Play(const std::string& script) {
        // Loaded texts are cached by path: one name per script.
        char name[16];
        std::snprintf(name, sizeof name, "s%d", ++scripts_);
        Script(name, script);
        Load(R"([{}])", {name});
        Log::Clear();
        Guide().GuideTheNextButton();
        return *Box();
    }
    std::string Line() { return Box()->dialogueText->text; }
    std::string Name() { return Box()->nameText->text; }
    /// A character of the box (found also while hidden).
    GameObject& Character(const std::string& name) {
        Transform& box = Box()->transform();
        for (int i = 0; i < box.childCount(); ++i)
            if (box.GetChild(i).gameObject().name == name) return box.GetChild(i).gameObject();
        ADD_FAILURE() << "no character " << name;
        return box.gameObject();
    }
    std::string Track(const char* character, int track) {
        auto* g = Character(character).GetComponent<SkeletonGraphic>();
        auto entry = g->AnimationState().GetCurrent(track);
        return entry ? entry->animationName() : "";
    }
    int scripts_ = 0;
    int Options() {
        int n = 0;
        Transform& group = *Box()->YoubuttonGroup;
        for (int i = 0; i < group.childCount(); ++i)
            n += !group.GetChild(i).gameObject().IsDestroyRequested();
        return n;
    }
    std::string OptionLabel(int i) {
        return Box()->YoubuttonGroup->GetChild(i).gameObject().GetComponentInChildren<Text>()->text;
    }
    /// Taps the shown option at `path` (under the guide canvas), as a finger would.
    void TapOption(const std::string& path) {
        GameObject* option = GameObject::Find("GuideDialogue/Options/" + path);
        ASSERT_NE(option, nullptr) << path;
        RectTransform::Of(&option->transform())->Refresh();
        TapAt({option->transform().position().x, option->transform().position().y});
    }
};

}  // namespace

TEST(DialogueScriptFormat, RowsAtLineFeedsOnlyCellsAtCommasOnly) {
    auto rows = DialogueScript::SplitRows("a,b\r\n\nc，d,,\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "a,b\r");
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(DialogueScript::SplitCells(rows[2]), (std::vector<std::string>{"c，d", "", ""}));
    EXPECT_EQ(DialogueScript::SplitCells("").size(), 1u);
}

// The first meaningful row: its line and speaker, Feng's entrance (track 0 "Start", track 1
// "Idle"), the next id and the effect; its animation cell is not played. Header rows are
// skipped and ids need not be in file order.
TEST_F(DialoguePlayerTest, TheFirstLineStartsTheEntranceAndLaterLinesAnimate) {
    auto& box = Play(
        "标记,编号,说话人,角色,台词,下一句,效果,备注,动画\n"
        "a comment row\n"
        "#,2,枫,Feng,third,3,OnDN,,Nod/Wave\n"
        "#,0,枫,Feng,first,1,OnDN,,Smile\n"
        "#,1,枫,Feng,second,2,OnDN,,\n"
        "END,3,,,,,OnED,\n");
    EXPECT_EQ(Line(), "first");
    EXPECT_EQ(Name(), "枫");
    EXPECT_EQ(box.dialogueIndex, 1);
    EXPECT_EQ(Guide().dialogueEffect, "OnDN");
    Frames(1);
    EXPECT_EQ(Track("Feng", 0), "Start");
    EXPECT_EQ(Track("Feng", 3), "") << "the first row's animation cell is not played";
    EXPECT_FALSE(Character("Cheng").activeSelf());
    Frames(60);
    EXPECT_EQ(Track("Feng", 1), "Idle");
    box.ShowDialogueRow();
    EXPECT_EQ(Line(), "second");
    Frames(1);
    EXPECT_EQ(Track("Feng", 3), "Smile") << "an empty animation cell smiles";
    box.ShowDialogueRow();
    EXPECT_EQ(Line(), "third");
    Frames(1);
    EXPECT_EQ(Track("Feng", 3), "Wave") << "each name is set in turn; the last one plays";
    EXPECT_EQ(box.dialogueIndex, 3);
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0].text;
}

// A CR before the line feed stays in the last cell (cell 8 of a nine-cell line).
TEST_F(DialoguePlayerTest, ACarriageReturnStaysInTheLastCell) {
    auto& box = Play("#,0,A,Feng,one,1,OnDN,,\r\n#,1,A,Feng,two,2,OnDN,,Nod\r\nEND,2,,,,,OnED\r\n");
    EXPECT_EQ(DialogueScript::SplitCells(box.dialogueRows[1])[8], "Nod\r");
    box.ShowDialogueRow();
    EXPECT_EQ(Line(), "two");
    EXPECT_EQ(box.dialogueIndex, 2);
    box.ShowDialogueRow();  // "OnED\r" names nothing, but the end row still closes the guide
    EXPECT_EQ(Guide().StateName(), "Closing");
}

// Three options labelled with their cell 4; clicking the second goes to its cell 5, removes
// all three and runs the effect of the row it leads to one moment later.
TEST_F(DialoguePlayerTest, AnOptionGroupMakesButtonsAndTheClickedOneLeadsOn) {
    auto& box = Play(
        "#,0,A,Feng,pick one,1,OnDN,,\n"
        "&,1,,,red,10,,\n"
        "&,91,,,green,20,,\n"
        "&,92,,,blue,30,,\n"
        "#,10,A,Feng,red it is,4,OnDN,,\n"
        "#,20,A,Feng,green it is,4,OnDN,,\n"
        "#,30,A,Feng,blue it is,4,OnDN,,\n"
        "END,4,,,,,,\n");
    box.ShowDialogueRow();
    ASSERT_EQ(Options(), 3);
    EXPECT_EQ(OptionLabel(0), "red");
    EXPECT_EQ(OptionLabel(1), "green");
    EXPECT_EQ(OptionLabel(2), "blue");
    EXPECT_FALSE(Guide().GuideButtonEnabled());
    Frames(3);
    EXPECT_EQ(Guide().StateName(), "Choosing");
    TapOption("GuideOption2");
    EXPECT_EQ(Line(), "green it is");
    EXPECT_EQ(Options(), 0);
    EXPECT_TRUE(Guide().GuideButtonEnabled()) << "the shown row's OnDN ran";
    EXPECT_EQ(Guide().StateName(), "Talking");
}

namespace {
Rect WorldRect(const Transform& t) {
    Vector3 c[4];
    RectTransform::Of(&t)->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}
bool Covers(Rect a, Rect b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}
bool Inside(Rect a, Rect b) {
    const float e = 0.5f;
    return a.x >= b.x - e && a.xMax() <= b.xMax() + e && a.y >= b.y - e && a.yMax() <= b.yMax() + e;
}
}  // namespace

// A question of three lines had its lower line under the answers. Whatever the length of
// the question and its answers, the box holds the whole text, and the answers sit below it,
// each with its label whole, all across the box.
TEST_F(DialoguePlayerTest, TheBoxFitsAQuestionAndItsAnswersOfAnyLength) {
    const std::string longLine =
        "这是一个很长很长的问题，长到要分成三行甚至四行才能放下，关卡设计师写新的对话时"
        "也可能写得这么长，答案按钮不能盖住它的任何一个字，你觉得呢？";
    struct Case {
        std::string question;
        std::vector<std::string> answers;
    } cases[] = {
        {"短问题？", {"好", "不好"}},
        {longLine, {"记住了！", "附身是什么？"}},
        {longLine, {"这个答案也写得非常非常长", "另一个同样很长的回答选项", "第三个"}},
        {longLine + longLine, {"好"}},
    };
    for (const Case& c : cases) {
        std::string script = "#,0,A,Feng," + c.question + ",1,OnDN,,\n";
        for (size_t i = 0; i < c.answers.size(); ++i)
            script += "&," + std::to_string(i ? 90 + i : 1) + ",,," + c.answers[i] + ",10,,\n";
        script += "#,10,A,Feng,ok,4,OnDN,,\nEND,4,,,,,,\n";
        auto& box = Play(script);
        box.ShowDialogueRow();
        Frames(3);
        SCOPED_TRACE(c.question.substr(0, 12) + " / " + std::to_string(c.answers.size()));
        ASSERT_EQ(Options(), static_cast<int>(c.answers.size()));
        Text& line = *box.dialogueText;
        const Rect lineRect = WorldRect(line.transform());
        const float k = lineRect.height / RectTransform::Of(&line.transform())->rect().height;
        line.verticalOverflow = Text::VerticalWrapMode::Overflow;  // all of it, not what shows
        EXPECT_LE(line.preferredHeight() * k, lineRect.height + 0.5f) << "the text is cut off";
        line.verticalOverflow = Text::VerticalWrapMode::Truncate;
        EXPECT_TRUE(Inside(lineRect, WorldRect(box.transform())));
        Transform& group = *box.YoubuttonGroup;
        for (int i = 0; i < group.childCount(); ++i) {
            Transform& answer = group.GetChild(i);
            const Rect r = WorldRect(answer);
            EXPECT_FALSE(Covers(r, lineRect)) << "answer " << i << " covers the text";
            // Across the box (they sit on its lower edge, as drawn).
            const Rect whole = WorldRect(box.transform());
            EXPECT_GE(r.x, whole.x - 0.5f) << "answer " << i;
            EXPECT_LE(r.xMax(), whole.xMax() + 0.5f) << "answer " << i;
            Text& label = *answer.gameObject().GetComponentInChildren<Text>();
            EXPECT_LE(label.preferredWidth() * k, WorldRect(label.transform()).width + 0.5f)
                << "answer " << i << "'s label is cut off";
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(Covers(r, WorldRect(group.GetChild(j)))) << i << " and " << j;
        }
    }
}

// Two rows of one group carrying the current id: the options from the second on twice,
// each with a name of its own.
TEST_F(DialoguePlayerTest, TwoGroupRowsWithTheCurrentIdMakeTheRestTwice) {
    auto& box = Play(
        "#,0,A,Feng,pick,1,OnDN,,\n&,1,,,a,2,,\n&,1,,,b,2,,\n#,2,A,Feng,x,3,,,\n"
        "END,3,,,,,,\n");
    box.ShowDialogueRow();
    ASSERT_EQ(Options(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(box.YoubuttonGroup->GetChild(i).gameObject().name,
                  "GuideOption" + std::to_string(i + 1));
}

// An answer leading straight to another question: the first answers go, the new ones stay
// (numbered from 1 again) and the second pick leads on.
TEST_F(DialoguePlayerTest, AnAnswerMayLeadToAnotherQuestion) {
    auto& box = Play(
        "#,0,A,Feng,first question,1,OnDN,,\n"
        "&,1,,,yes,2,,\n&,11,,,no,9,,\n"
        "&,2,,,left,3,,\n&,21,,,right,4,,\n"
        "#,3,A,Feng,went left,9,OnDN,,\n#,4,A,Feng,went right,9,OnDN,,\n"
        "#,9,A,Feng,done,10,OnDN,,\nEND,10,,,,,OnED,\n");
    box.ShowDialogueRow();
    Frames(3);
    TapOption("GuideOption1");
    Frames(3);
    ASSERT_EQ(Options(), 2) << "the second question's answers";
    EXPECT_EQ(OptionLabel(Box()->YoubuttonGroup->childCount() - 1), "right");
    EXPECT_EQ(Guide().StateName(), "Choosing");
    EXPECT_FALSE(Guide().GuideButtonEnabled());
    TapOption("GuideOption2");
    EXPECT_EQ(Line(), "went right");
    Frames(3);
    EXPECT_EQ(Options(), 0);
    EXPECT_EQ(Guide().StateName(), "Talking");
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0].text;
}

// An end row with the current id closes the guide; the rows below it are still scanned.
TEST_F(DialoguePlayerTest, TheEndRowClosesAndTheScanGoesOn) {
    auto& box = Play("#,0,A,Feng,bye,1,OnDN,,\nEND,1,,,,,OnED,\n#,1,A,Cheng,after the end,2,,,\n");
    box.ShowDialogueRow();
    EXPECT_EQ(Guide().StateName(), "Closing");
    EXPECT_EQ(Line(), "after the end");
    EXPECT_TRUE(Character("Cheng").activeSelf());
}

// Feng winks every 4 s of game time (plus one frame); Cheng never; paused, no time passes.
TEST_F(DialoguePlayerTest, FengWinksEveryFourSecondsOfGameTime) {
    Play("#,0,A,Cheng,hi,1,OnDN,,\nEND,1,,,,,,\n");
    Frames(239);
    EXPECT_EQ(Track("Feng", 2), "");
    Time::SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(Track("Feng", 2), "");
    Time::SetTimeScale(1);
    Frames(3);
    EXPECT_EQ(Track("Feng", 2), "Wink");
    EXPECT_EQ(Track("Cheng", 2), "");
}

// Each fault: one log line naming the script, the row and the fault; the box stays as it
// was at that point and nothing crashes.
TEST_F(DialoguePlayerTest, EachFaultIsOneLineAndTheBoxStays) {
    struct Case {
        const char* what;
        const char* script;
        const char* line;     // text shown after the faulty call
        const char* message;  // part of the log line
    } cases[] = {
        {"id", "#,0,A,Feng,ok,1,OnDN,,\n#,x1,A,Feng,no,2,,,\n", "ok", "row 2: id 'x1'"},
        {"next id", "#,0,A,Feng,ok,1,OnDN,,\n#,1,A,Feng,shown,two,,,\n", "shown",
         "row 2: next id 'two' is not a decimal integer"},
        {"short line", "#,0,A,Feng,ok,1,OnDN,,\n#,1,A,Feng,cut\n", "ok",
         "row 2: a \"#\" row needs 9 cells, this one has 5"},
        {"short option", "#,0,A,Feng,ok,1,OnDN,,\n&,1,,,a\n#,2,A,Feng,x,3,,,\n", "ok",
         "row 2: a \"&\" row needs 7 cells"},
        {"short end", "#,0,A,Feng,ok,1,OnDN,,\nEND,1\n", "ok",
         "row 2: a \"END\" row needs 7 cells, this one has 2"},
        {"character", "#,0,A,Feng,ok,1,OnDN,,\n#,1,A,Fei,text shown first,2,,,\n",
         "text shown first", "row 2: character key 'Fei' is neither"},
        {"group at the end", "#,0,A,Feng,ok,1,OnDN,,\n&,1,,,a,2,,", "ok",
         "the option group ends the script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& box = Play(c.script);
        int index = box.dialogueIndex;
        box.ShowDialogueRow();
        Frames(2);
        EXPECT_EQ(Line(), c.line);
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_NE(Log::Lines()[0].text.find("Dialogue script Test/s"), std::string::npos)
            << Log::Lines()[0].text;
        EXPECT_NE(Log::Lines()[0].text.find(c.message), std::string::npos) << Log::Lines()[0].text;
        EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(Guide().StateName(), "Talking");
        if (std::string(c.what) != "next id") {
            EXPECT_EQ(box.dialogueIndex, index);
        }
    }
}

// The level data check: the faults the player would meet plus rows that lead nowhere.
TEST(DialogueScriptCheck, ListsEveryFaultOfAScript) {
    auto known = [](const std::string& e) { return e == "OnDN" || e == "OnGB" || e == "OnED"; };
    EXPECT_TRUE(DialogueScript::Check("h,e,a,d\n#,0,A,Feng,a,1,OnDN,,\n&,1,,,x,2,,\n&,9,,,y,0,,\n"
                                      "#,2,A,Cheng,b,3,OnGB,,\nEND,3,,,,,OnED,\n",
                                      known)
                    .empty());
    auto faults = DialogueScript::Check(
        "#,0,A,Feng,a,5,OnDX,,\r\n#,1,A,Fe,b,1,,,\n&,z,,,x,1,,\n&,2,,,last,0,,", known);
    std::vector<std::string> want = {
        "carriage returns",   "row 1: effect 'OnDX'",         "row 2: character",
        "row 3: id 'z'",      "row 4: the option group ends", "no \"END\" row",
        "row 1: goes to id 5"};
    ASSERT_EQ(faults.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NE(faults[i].find(want[i]), std::string::npos) << faults[i];
}
