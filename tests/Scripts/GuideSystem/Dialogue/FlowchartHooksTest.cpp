// The components that watch story flowcharts: the level start after the opening story, the
// dialogue panel closing on the finish message, the block watcher's log, and the pulse.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Story/Flowchart.h"
#include "Scripts/GuideSystem/Dialogue/BlockEvent.h"
#include "Scripts/GuideSystem/Dialogue/FlowchartMonitor.h"
#include "Scripts/GuideSystem/Dialogue/LevelBegin.h"
#include "Scripts/GuideSystem/Dialogue/SelfScaler.h"
#include "Scripts/Manager/SoundManager.h"
#include "Scripts/UI/System/UILevelStart.h"
#include "Support/LevelSceneSupport.h"

using namespace engine;
using namespace testing_support;

namespace {

// The story: three frames of waiting in "Middle", then the "End" block sets the variable.
const std::string kStory = R"({"name": "Story", "components": [
    {"type": "Flowchart", "variables": [{"name": "EndDialogue", "value": false}],
     "blocks": [{"name": "Start", "runOnStart": true, "commands": [
                  {"cmd": "Wait", "seconds": 0.05}, {"cmd": "Call", "block": "Middle"},
                  {"cmd": "Call", "block": "End"}]},
                {"name": "Middle", "commands": [{"cmd": "Wait", "seconds": 0.04}]},
                {"name": "End", "commands": [
                  {"cmd": "SetBool", "variable": "EndDialogue", "value": true},
                  {"cmd": "SendMessage", "target": "Monitor", "message": "FlowchartFinished"}]}]},
    {"type": "LevelBegin"}, {"type": "BlockEvent", "lastBlockName": "Middle"}]},
  {"name": "Monitor", "components": [{"type": "FlowchartMonitor"}]},
  {"name": "Canvas", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
   "children": [{"name": "UIDialogue", "transform": {"type": "RectTransform"}},
                {"name": "Pulse", "transform": {"type": "RectTransform"},
                 "components": [{"type": "SelfScaler", "frequency": 2}]}]})";

// Each test plays a level holding one piece plus scene objects given as JSON, then steps frames
// and watches the components through windows, logs and their own fields. In the default story the
// flowchart waits, runs "Middle", then sets EndDialogue and sends FlowchartFinished to the Monitor
// object. LevelBegin reacts to the variable, FlowchartMonitor to the message and BlockEvent to the
// named block. LevelBegin and BlockEvent disable themselves when done, which is what the tests
// wait for.
class FlowchartHooksTest : public LevelSceneTest {
protected:
    // The argument is a run of comma-separated JSON objects without enclosing brackets. Frames
    // have already passed when this returns, so tests should wait for a condition instead of
    // counting frames from the story's start.
    void Story(const std::string& objects = kStory) {
        PlayLevel({{BarePiece("A", 0)}, true, objects});
    }
    std::string Music() {
        AudioSource* music = Manager::SoundManager::Instance()->musicAudioSource.Get();
        return music && music->isPlaying() && music->clip ? music->clip->resourcePath : "";
    }
};

}  // namespace

TEST_F(FlowchartHooksTest, TheLevelStartOpensOnceWhenTheStoryEnds) {
    Story();
    // The loading screen's frames already ran part of the story; finish it.
    auto& begin = Get<LevelBegin>("Story");
    // The story waits 0.05 + 0.04 = 0.09 s, about six frames, so 30 is ample. The bound turns a
    // LevelBegin that never finishes into a failed expectation instead of an endless loop.
    for (int i = 0; i < 30 && begin.enabled(); ++i) Frames(1);
    EXPECT_FALSE(begin.enabled());
    EXPECT_NE(Window<UI::UILevelStart>(), nullptr);
    EXPECT_EQ(Music(), "Music/Level_Bgm");
    Log::Clear();
    // EndDialogue is still true here, so a LevelBegin that kept watching would open the window
    // again within the next frames.
    UI::UIManager::Instance()->Close<UI::UILevelStart>();
    Frames(3);
    EXPECT_EQ(Window<UI::UILevelStart>(), nullptr) << "opened once";
}

TEST_F(FlowchartHooksTest, LevelBeginWaitsForTheVariableAndIgnoresAStoryWithoutIt) {
    // The first flowchart has the variable but no block that sets it, so it stays false until the
    // test changes it. The second has no variable at all.
    Story(R"({"name": "Story", "components": [
        {"type": "Flowchart", "variables": [{"name": "EndDialogue", "value": false}]},
        {"type": "LevelBegin"}]},
      {"name": "Other", "components": [{"type": "Flowchart"}, {"type": "LevelBegin"}]})");
    Frames(5);
    EXPECT_EQ(Window<UI::UILevelStart>(), nullptr);
    // -1 marks a flowchart without the variable; such a LevelBegin stays enabled but opens
    // nothing.
    EXPECT_EQ(Get<LevelBegin>("Other").endDialogue, -1);
    Get<Flowchart>("Story").SetBooleanVariable("EndDialogue", true);
    Frames(1);
    EXPECT_NE(Window<UI::UILevelStart>(), nullptr);
    EXPECT_FALSE(Get<LevelBegin>("Story").enabled());
    EXPECT_TRUE(Get<LevelBegin>("Other").enabled());
}

TEST_F(FlowchartHooksTest, TheFinishMessageHidesTheDialoguePanel) {
    // There is no flowchart in this scene; the test hands the messages to the monitor itself.
    Story(R"({"name": "Monitor", "components": [{"type": "FlowchartMonitor"}]},
      {"name": "Canvas", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [{"name": "UIDialogue", "transform": {"type": "RectTransform"}}]})");
    auto& monitor = Get<FlowchartMonitor>("Monitor");
    // The reference is taken while the panel is active, so its state can still be read after it is
    // hidden.
    GameObject& panel = Obj("Canvas/UIDialogue");
    Log::Clear();
    monitor.OnMessageReceived("Hello");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(Log::Lines().empty());
    monitor.OnMessageReceived("FlowchartFinished");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(Log::Contains("Flowchart 执行结束，关闭 UIDialogue"));
    Log::Clear();
    monitor.OnMessageReceived("FlowchartFinished");  // nothing named so is active now
    // The closing line is logged whether or not the panel is found, so the second message produces
    // both lines.
    EXPECT_TRUE(Log::Contains("Flowchart 执行结束，关闭 UIDialogue"));
    EXPECT_TRUE(Log::Contains("未找到名为 UIDialogue 的对象！"));
}

TEST_F(FlowchartHooksTest, TheBlockWatcherLogsWhileTheBlockRunsThenOnce) {
    Story();
    auto& watcher = Get<BlockEvent>("Story");
    // The log is not cleared before this loop, because the block may already have run in part
    // while the level was loading.
    for (int i = 0; i < 30 && watcher.enabled(); ++i) Frames(1);
    EXPECT_FALSE(watcher.enabled());
    EXPECT_EQ(Log::Count("结束了"), 1);
    // "Middle" waits 0.04 s, about three frames at 60 per second; asking for two leaves one frame
    // of slack.
    EXPECT_GE(Log::Count("IsExecuting:True"), 2);
    // The spelling has to match the logged text exactly.
    EXPECT_TRUE(Log::Contains("IsSelecet:True"));
    Log::Clear();
    Frames(3);
    EXPECT_EQ(Log::Count("IsExecuting:"), 0) << "silent once finished";
}

TEST_F(FlowchartHooksTest, AWatcherOfAMissingBlockSaysSoOnce) {
    // This flowchart has no blocks, so the name cannot be found. The count of one below covers the
    // loading frames as well as the three that follow.
    Story(R"({"name": "Story", "components": [{"type": "Flowchart"},
              {"type": "BlockEvent", "lastBlockName": "Nowhere"}]})");
    Frames(3);
    EXPECT_EQ(Log::Count("找不到 Block: Nowhere"), 1);
    EXPECT_EQ(Log::Count("IsSelecet:"), 0);
}

TEST_F(FlowchartHooksTest, SelfScalerGrowsAndShrinksWithoutJumps) {
    Story();
    Transform& t = Obj("Canvas/Pulse").transform();
    // frequency 2: half a second up, half a second down, so one second is a whole cycle.
    const float start = t.localScale.x;
    // The extremes start outside the expected swing, so the first reading replaces both.
    float last = start, lowest = 2, highest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float now = t.localScale.x;
        // A swing of about 1 over 30 frames is roughly 0.033 a frame. The limit of 0.1 allows for
        // uneven steps but catches a leap from one end to the other.
        EXPECT_LT(std::abs(now - last), 0.1f) << "frame " << i;
        last = now;
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
    }
    EXPECT_LT(lowest, 0.6f);
    EXPECT_GT(highest, 1.4f);
    // After one whole cycle the scale must be back near where it began.
    EXPECT_NEAR(last, start, 0.1f);
}

TEST_F(FlowchartHooksTest, SelfScalerNeedsAUiRectangle) {
    Story(R"({"name": "Plain", "components": [{"type": "SelfScaler"}]})");
    // The line is logged while the level loads, so the log must not be cleared before this check.
    EXPECT_TRUE(Log::Contains("未找到 RectTransform 组件"));
    // A copy, not a reference, so that it keeps the scale from before the five frames.
    Vector3 before = Obj("Plain").transform().localScale;
    Frames(5);
    EXPECT_EQ(Obj("Plain").transform().localScale.x, before.x);
}
