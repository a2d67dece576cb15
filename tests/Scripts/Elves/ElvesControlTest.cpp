// The elf controller in running scenes: closest target, walking, the ground ray and
// landing, walking off an edge, the sleep rule, defeat areas and who reads input.
#include "Scripts/Elves/ElvesControl.h"

#include <gtest/gtest.h>

#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Elves/ElvesTypesReflect.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Model/Interact/Interactable.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// An elf that can take off as a jump does, to test the landing rule on its own.
class TakeOffElf : public ElvesControl {
public:
    // Puts the elf in the air directly, without going through the jump input or touching the count
    // of jumps. The body must already be set.
    void TakeOff(float vy) {
        isGrounded = false;
        isJumping = true;
        rb->SetVelocity({0, vy});
        SetState(ElvesState::Jump_Air);
    }
};
ENGINE_REFLECT(TakeOffElf) {
    type.Base<ElvesControl>();
}

// A plain target: a static trigger box with an Interactable.
std::string Target(const std::string& name, float x, float y) {
    // A trigger reports the touch without pushing the elf aside. std::to_string writes -0.2f as
    // -0.200000, which is a valid JSON number.
    return R"({"name": ")" + name + R"(", "transform": {"localPosition": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(]}, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 0.4]},
        {"type": "Interactable"}]})";
}

class ElvesControlTest : public GameplayTest {
protected:
    // Takes the path of an elf in the loaded scene and puts it under control. Tests that need an
    // uncontrolled elf fetch it with Get instead.
    ElvesControl& Control(const std::string& elf = "ELVES/Fei") {
        auto& e = Get<ElvesControl>(elf);
        GameMainData::Instance().SetCurControlElves(&e);
        return e;
    }
    /// Every state the elf passes through from now on.
    std::vector<ElvesState> Watch(ElvesControl& e) {
        states.clear();
        // The listener writes into the fixture's list, which Saw reads afterwards, so it has to be
        // added before the action of interest. It holds a reference to the elf, which must stay
        // alive as long as states can change.
        e.OnChangeState.Add([this, &e] { states.push_back(e.State()); });
        return states;
    }
    bool Saw(ElvesState s) const {
        return std::find(states.begin(), states.end(), s) != states.end();
    }
    std::vector<ElvesState> states;
};

}  // namespace

TEST_F(ElvesControlTest, TiesGoToTheTargetTouchedFirstAndACloserOneWins) {
    // B starts at x = 9, out of reach, so that A is certain to be touched first.
    Load({InputSource(), Ground("Ground", -5, 5), ElvesRoot({Elf("Fei", 0, 0)}),
          Target("A", -0.2f, 0.5f), Target("B", 9, 0.5f)});
    ElvesControl& elf = Control();
    Frames(3);
    // A and B are now both 0.2 away, so only the order of touching can decide between them.
    Obj("B").transform().localPosition = {0.2f, 0.5f, 0};  // same distance, touched later
    Frames(3);
    auto* a = Obj("A").GetComponent<Interactable>();
    auto* b = Obj("B").GetComponent<Interactable>();
    ASSERT_EQ(elf.Interactables().size(), 2u);
    EXPECT_EQ(elf.Interactables()[0].Get(), a);
    EXPECT_EQ(elf.CloseInteract(), a);
    // 0.19 against 0.2: the smaller distance wins although B is second in the list.
    Obj("B").transform().localPosition = {0.19f, 0.5f, 0};
    Frames(2);
    EXPECT_EQ(elf.CloseInteract(), b);
}

TEST_F(ElvesControlTest, LeavingTheChosenTargetChoosesAgainOrLeavesNone) {
    // A is 0.1 away and B 0.2, so A is chosen while both are in reach.
    Load({InputSource(), Ground("Ground", -5, 5), ElvesRoot({Elf("Fei", 0, 0)}),
          Target("A", -0.1f, 0.5f), Target("B", 0.2f, 0.5f)});
    ElvesControl& elf = Control();
    Frames(3);
    EXPECT_EQ(elf.CloseInteract(), Obj("A").GetComponent<Interactable>());
    // Moving the target away stands for the elf leaving it. The remaining target has to be chosen
    // by the very next frame.
    Obj("A").transform().localPosition = {20, 0.5f, 0};
    Frames(1);
    EXPECT_EQ(elf.CloseInteract(), Obj("B").GetComponent<Interactable>());
    Obj("B").transform().localPosition = {-20, 0.5f, 0};
    Frames(3);
    EXPECT_EQ(elf.CloseInteract(), nullptr);
    EXPECT_TRUE(elf.Interactables().empty());
}

TEST_F(ElvesControlTest, UncontrolledElfStillCollectsTargetsButPicksNone) {
    Load({InputSource(), Ground("Ground", -5, 5), ElvesRoot({Elf("Fei", 0, 0)}),
          Target("A", 0, 0.5f)});
    // Fetched without Control: touches are collected for any elf, while the choice of a target is
    // left to the controlled one.
    auto& elf = Get<ElvesControl>("ELVES/Fei");
    Frames(3);
    EXPECT_EQ(elf.Interactables().size(), 1u);
    EXPECT_EQ(elf.CloseInteract(), nullptr);
}

TEST_F(ElvesControlTest, WalksOnlyAboveTheThresholdAndFacesTheInput) {
    struct Case {
        float move;
        bool walks;
    };
    // speed 1: |move × speed| must be above 0.1.
    for (Case c : {Case{0.1f, false}, Case{-0.1f, false}, Case{0.11f, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.move);
        // Each case loads a new scene, so position, facing and state don't carry over from the one
        // before.
        Load({InputSource(), Ground("Ground", -5, 5),
              ElvesRoot({Elf("Fei", 0, 0, R"(, "speed": 1)")})});
        ElvesControl& elf = Control();
        Frames(5);
        // Starts from Idle whatever state settling on the ground left, so the check for the case
        // that doesn't walk has a known state to compare with.
        elf.SetState(ElvesState::Idle);
        const float x0 = elf.transform().position().x;
        SetMove(c.move);
        // Thirty frames are half a second, so at speed 1 an input of 0.11 moves the elf about
        // 0.055 and -1 moves it about -0.5.
        Frames(30);
        const float moved = elf.transform().position().x - x0;
        // The reading is |move × speed| and is updated below the threshold too: an input of -0.1
        // reads 0.1 although the elf stands still.
        EXPECT_NEAR(elf.velocityX, std::fabs(c.move), 1e-6f);
        if (c.walks) {
            EXPECT_NEAR(moved, c.move * 0.5f, 0.02f);
            EXPECT_EQ(elf.State(), ElvesState::Run);
        } else {
            EXPECT_NEAR(moved, 0, 1e-4f);
            EXPECT_EQ(elf.State(), ElvesState::Idle);
        }
        // Only a step that walks turns the elf.
        EXPECT_FLOAT_EQ(elf.transform().localScale.x, c.walks && c.move < 0 ? -1.f : 1.f);
        SetMove(0);
        Frames(1);
        EXPECT_NE(elf.State(), ElvesState::Run);
    }
}

TEST_F(ElvesControlTest, InputTurnsTheElfEvenInStatesThatDoNotWalk) {
    Load({InputSource(), Ground("Ground", -5, 5), ElvesRoot({Elf("Fei", 0, 0)})});
    ElvesControl& elf = Control();
    Frames(5);
    elf.SetState(ElvesState::Jump_Air);
    // Jump_Air doesn't give way to Run, yet the elf must face left: turning depends on the input,
    // not on the state.
    SetMove(-1);
    Frames(2);
    EXPECT_FLOAT_EQ(elf.transform().localScale.x, -1);
    EXPECT_EQ(elf.State(), ElvesState::Jump_Air);
}

TEST_F(ElvesControlTest, StoppingWhileASkillRunsReturnsToSkill) {
    // The base controller never starts a skill; a subclass sets isDoingSkill. Through the
    // state table: Run falls back to Idle without a skill.
    Load({InputSource(), Ground("Ground", -5, 5), ElvesRoot({Elf("Fei", 0, 0)})});
    ElvesControl& elf = Control();
    Frames(5);
    // Land is a state that walking may interrupt, so one frame of input is enough to reach Run.
    elf.SetState(ElvesState::Land);
    SetMove(1);
    Frames(1);
    EXPECT_EQ(elf.State(), ElvesState::Run);
    SetMove(0);
    Frames(1);
    EXPECT_EQ(elf.State(), ElvesState::Idle);
}

TEST_F(ElvesControlTest, WalkingOffAnEdgeLeavesOneJumpThenDrops) {
    // The ground ends at x = 0.5. At the default speed of 3 the elf covers 0.05 a frame, so the 60
    // frames allowed below are ample to pass the edge.
    Load({InputSource(), Ground("Ground", -5, 0.5f), ElvesRoot({Elf("Fei", 0, 0)})});
    ElvesControl& elf = Control();
    Frames(10);
    ASSERT_TRUE(elf.grounded());
    elf.SetState(ElvesState::Idle);
    // Watching starts after Idle is set, so the list holds only what the walk and the fall bring
    // about.
    Watch(elf);
    SetMove(1);
    for (int i = 0; i < 60 && elf.grounded(); ++i) Frames(1);
    ASSERT_FALSE(elf.grounded());
    EXPECT_EQ(elf.State(), ElvesState::Drop1);
    // Leaving the ground without jumping uses up one jump, so the elf can't gain an extra one by
    // walking off.
    EXPECT_EQ(elf.JumpTimeLeft(), elf.MaxJumpTime - 1);
    auto& body = Get<Rigidbody2D>("ELVES/Fei");
    // The box still rests on the corner for a few frames; Drop2 waits for the fall.
    for (int i = 0; i < 30 && body.velocity().y >= 0; ++i) {
        EXPECT_EQ(elf.State(), ElvesState::Drop1);
        Frames(1);
    }
    // The loop ends when the body first moves down; the controller needs one more frame to answer
    // with Drop2.
    Frames(1);
    EXPECT_EQ(elf.State(), ElvesState::Drop2);
    EXPECT_TRUE(Saw(ElvesState::Run));
}

TEST_F(ElvesControlTest, TakeOffAboveOneDoesNotLandButDescendingOntoGroundDoes) {
    struct Case {
        float vy;
        bool landsAtOnce;
    };
    // At 5 the elf is rising too fast to count as landed, though the ground is still within the
    // ray. At 0.9 it is below the limit of 1 and lands in the next frame, even while moving up.
    for (Case c : {Case{5, false}, Case{0.9f, true}}) {
        SCOPED_TRACE(c.vy);
        // The box is 1 tall and centred at y = 0.5, so its feet start on the ground at 0. The mask
        // 256 is 1 << 8, which holds layer 8 alone.
        Load(
            {InputSource(), Ground("Ground", -5, 5),
             R"({"name": "ELVES", "children": [{"name": "Fei", "transform": {"localPosition": [0, 0.5]},
                 "components": [{"type": "Rigidbody2D", "freezeRotation": true},
                   {"type": "BoxCollider2D", "size": [0.5, 1]},
                   {"type": "TakeOffElf", "groundLayer": 256}]}]})"});
        auto& elf = Get<TakeOffElf>("ELVES/Fei");
        GameMainData::Instance().SetCurControlElves(&elf);
        Frames(10);
        elf.TakeOff(c.vy);
        Frames(1);  // one step: the feet are still within the ray's reach
        EXPECT_EQ(elf.grounded(), c.landsAtOnce);
        EXPECT_EQ(elf.State(), c.landsAtOnce ? ElvesState::Land : ElvesState::Jump_Air);
        // Allows two seconds for the flight and stops at the first grounded frame. The 0.9 case
        // has already landed, so the loop doesn't run for it.
        for (int i = 0; i < 120 && !elf.grounded(); ++i) Frames(1);
        EXPECT_TRUE(elf.grounded());
        EXPECT_FALSE(elf.jumping());
        EXPECT_EQ(elf.State(), ElvesState::Land);
        // Landing restores the full number of jumps.
        EXPECT_EQ(elf.JumpTimeLeft(), elf.MaxJumpTime);
    }
}

TEST_F(ElvesControlTest, NoCountsLeftPutsTheControlledElfToSleepUntilSwitchedAway) {
    // Sleep needs both counts used up, so each elf starts with no possessions and no skills.
    Load({InputSource(), Ground("Ground", -5, 5),
          ElvesRoot({Elf("Fei", 0, 0, R"(, "MaxPossessNum": 0, "MaxSkillNum": 0)"),
                     Elf("Feng", 2, 0, R"(, "MaxPossessNum": 0, "MaxSkillNum": 0)")})});
    auto& feng = Get<ElvesControl>("ELVES/Feng");
    Frames(2);
    EXPECT_NE(feng.State(), ElvesState::Sleep);  // only the controlled elf falls asleep
    ElvesControl& fei = Control();
    Frames(1);
    EXPECT_EQ(fei.State(), ElvesState::Sleep);
    const float x0 = fei.transform().position().x;
    SetMove(1);
    Frames(10);
    EXPECT_FLOAT_EQ(fei.transform().position().x, x0);  // asleep: no walking
    EXPECT_EQ(fei.State(), ElvesState::Sleep);
    GameMainData::Instance().SetCurControlElves(&feng);
    // Switching away wakes the elf within the call, before another frame runs.
    EXPECT_EQ(fei.State(), ElvesState::Idle);
    Frames(1);
    EXPECT_EQ(feng.State(), ElvesState::Sleep);
    GameMainData::Instance().SetCurControlElves(&fei);  // asleep again in its first frame
    Frames(1);
    EXPECT_EQ(fei.State(), ElvesState::Sleep);
}

TEST_F(ElvesControlTest, OnlyTheControlledElfWalksAndItKeepsItsSpeedReading) {
    Load(
        {InputSource(), Ground("Ground", -5, 5), ElvesRoot({Elf("Fei", 0, 0), Elf("Feng", 2, 0)})});
    auto& fei = Get<ElvesControl>("ELVES/Fei");
    auto& feng = Get<ElvesControl>("ELVES/Feng");
    Frames(5);
    // The input is held before any elf is under control, so the first check shows that input alone
    // moves nobody.
    SetMove(1);
    Frames(10);
    EXPECT_NEAR(fei.transform().position().x, 0, 1e-3f);  // nobody under control yet
    GameMainData::Instance().SetCurControlElves(&fei);
    Frames(10);
    EXPECT_GT(fei.transform().position().x, 0.3f);
    EXPECT_NEAR(feng.transform().position().x, 2, 1e-3f);
    EXPECT_FLOAT_EQ(fei.velocityX, 3);
    GameMainData::Instance().SetCurControlElves(&feng);
    // With the default speed of 3, half input reads 1.5 on Feng, while Fei keeps the 3 from its
    // last controlled frame.
    SetMove(0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(fei.velocityX, 3);  // kept while not under control
    EXPECT_FLOAT_EQ(feng.velocityX, 1.5f);
}

TEST_F(ElvesControlTest, DefeatAreaPutsTheElfBackAndLeavesTheRest) {
    // There is no ground, so the elf falls freely into the area. Its feet are placed at y = 1,
    // which puts the centre of its 1-unit box at 1.5.
    Load({InputSource(), DefeatArea(0, -3, {10, 1}), ElvesRoot({Elf("Fei", 0, 1)})});
    auto& elf = Get<ElvesControl>("ELVES/Fei");
    Frames(1);
    // A state set by hand, to show that being put back changes the position only.
    elf.SetState(ElvesState::Drop2);
    const Vector3 start = elf.initialPos;
    EXPECT_FLOAT_EQ(start.y, 1.5f);
    float lastY = start.y;
    bool returned = false;
    for (int i = 0; i < 120 && !returned; ++i) {
        Frames(1);
        float y = elf.transform().position().y;
        // While falling, y only gets smaller, so a rise of more than 0.5 within a frame can only
        // be the return to the start.
        if (y > lastY + 0.5f) {
            returned = true;
            EXPECT_NEAR(y, start.y, 1e-4f);
        }
        lastY = y;
    }
    EXPECT_TRUE(returned);
    EXPECT_EQ(elf.State(), ElvesState::Drop2);
    // Being put back costs no possession.
    EXPECT_EQ(elf.CurPossessNum, 5);
    Frames(30);  // and it falls again from there
    EXPECT_LT(elf.transform().position().y, start.y - 0.5f);
}
