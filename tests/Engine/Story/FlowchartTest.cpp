// Story flowcharts from scene data: blocks run in order, waits, calls, variables, lines of
// dialogue waiting for the player, and messages to named objects.
#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Story/Flowchart.h"
#include "Support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Stands in for the dialogue UI. SayLine records the line and raises waiting, and nothing in the
// class lowers it again, so a story stays held until the test itself clears the flag.
class TestSayDialog : public SayDialogBase {
public:
    std::vector<std::string> lines;
    bool waiting = false;
    void SayLine(const std::string& who, const std::string& text) override {
        lines.push_back(who + ": " + text);
        waiting = true;
    }
    bool IsWaitingForPlayer() const override { return waiting; }
};

class Listener : public Component {
public:
    std::vector<std::string> heard;
    void OnMessageReceived(std::string m) { heard.push_back(m); }
};

// The scene text names both types as components. TestSayDialog exposes no members to data, so its
// body stays empty.
ENGINE_REFLECT(TestSayDialog) {}
ENGINE_REFLECT(Listener) {
    // The registered name is what lets a message reach the listener: SendMessage delivers its text
    // as the argument m, so "FlowchartFinished" ends up in heard.
    type.Method("OnMessageReceived", &Listener::OnMessageReceived);
}

// Start has four commands, indexed from 0: Say, Wait, Call, SendMessage. Call runs End, which sets
// the variable, before Start goes on to notify Monitor.
const char* kStory = R"({"format": 1, "objects": [
  {"name": "UIDialogue", "components": [{"type": "TestSayDialog"}]},
  {"name": "Monitor", "components": [{"type": "Listener"}]},
  {"name": "Story", "components": [{"type": "Flowchart", "sayDialog": "UIDialogue",
    "variables": [{"name": "EndDialogue", "value": false}],
    "blocks": [
      {"name": "Start", "runOnStart": true, "commands": [
         {"cmd": "Say", "character": "小绿", "text": "太阳出来啦！"},
         {"cmd": "Wait", "seconds": 0.5},
         {"cmd": "Call", "block": "End"},
         {"cmd": "SendMessage", "target": "Monitor", "message": "FlowchartFinished"}]},
      {"name": "End", "commands": [{"cmd": "SetBool", "variable": "EndDialogue", "value": true}]}
    ]}]}
]})";

}  // namespace

TEST_F(EngineTest, FlowchartTellsItsStoryAndSetsItsVariable) {
    LoadSceneText(kStory);
    auto* dialog = GameObject::Find("UIDialogue")->GetComponent<TestSayDialog>();
    auto* story = GameObject::Find("Story")->GetComponent<Flowchart>();
    auto* monitor = GameObject::Find("Monitor")->GetComponent<Listener>();
    Frames(1);
    ASSERT_EQ(dialog->lines, (std::vector<std::string>{"小绿: 太阳出来啦！"}));
    StoryBlock* start = story->FindBlock("Start");
    EXPECT_TRUE(start->executing);
    EXPECT_TRUE(start->selected);
    Frames(30);  // the line waits for the player
    EXPECT_FALSE(story->GetBooleanVariable("EndDialogue"));
    dialog->waiting = false;
    // The 0.5 s wait begins only once the line is released. It is still running 29 frames later
    // and over within the next 3.
    Frames(29);
    EXPECT_FALSE(story->GetBooleanVariable("EndDialogue"));
    Frames(3);
    EXPECT_TRUE(story->GetBooleanVariable("EndDialogue"));
    EXPECT_EQ(monitor->heard, (std::vector<std::string>{"FlowchartFinished"}));
    EXPECT_FALSE(start->executing);
    // Index 3 is SendMessage, the last command of Start.
    EXPECT_EQ(start->previousActiveCommandIndex, 3);
}

TEST_F(EngineTest, FlowchartDataErrorsNameTheCommand) {
    std::string error;
    // If loading does not throw, error stays empty and the search below finds nothing, which fails
    // the test.
    try {
        LoadSceneText(R"({"format": 1, "objects": [{"name": "S", "components": [
            {"type": "Flowchart", "blocks": [{"name": "A", "commands": [
               {"cmd": "Wait", "secs": 1}]}]}]}]})");
    } catch (const std::exception& e) {
        error = e.what();
    }
    // The path counts blocks and commands from 0, and the unknown key is quoted as it was written.
    EXPECT_NE(error.find("field 'blocks[0].commands[0]': unknown key \"secs\""), std::string::npos)
        << error;
}
