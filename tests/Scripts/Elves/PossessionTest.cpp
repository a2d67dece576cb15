// Possession in a running scene: entering and leaving a piece of clothing in two steps
// each, the counts, the log line, the requests that are ignored, and the clothing target.
#include <gtest/gtest.h>

#include "Engine/Anim/SkeletonAnimation.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/Interact/ClothesInteract.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Bound from a target's interactEvent: notes whether the clothing was already possessed.
class PossessWitness : public Component {
public:
    // Filled from the scene text, where "watched" holds the name of the piece's object.
    Ref<ClothesControl> watched;
    std::vector<bool> seen;
    // An unset reference is noted as false too, so a false entry alone does not show that the
    // piece was found.
    void Note() { seen.push_back(watched && watched->isPossessed); }
};
// The scene text and the bound call use these names as strings: "watched" is the key in the
// Witness object, and "PossessWitness.Note" is the method a target calls. Rename them here and
// there together.
ENGINE_REFLECT(PossessWitness) {
    type.Field("watched", &PossessWitness::watched).Method("Note", &PossessWitness::Note);
}

// The elf stands under a shirt hanging on a straight line at y = 2.75.
std::vector<std::string> Level(const std::string& elfExtra = "",
                               const std::string& clothesExtra = "") {
    // The order is part of the contract: tests replace entry 4 (the clothing) and entry 5 (the
    // elves' container) by index, so a new object belongs at the end. The shirt's centre is at y =
    // 2 because its hanging point sits 0.75 higher, on the line.
    return {InputSource(),
            ClipTable(),
            Ground("Ground", -6, 6),
            Path("Line", {{-3, 2.75f, 0}, {3, 2.75f, 0}}),
            Clothes("Shirt", 0.2f, 2, "Line", clothesExtra),
            ElvesRoot({Elf("Fei", 0, 0, elfExtra)})};
}

// The elf from Level() has no animation to complete a transition, so tests that use it call
// BeginPossess() and EndPossess() by hand where the animation would. Tests that need the real
// timing put in an elf with a skeleton. Two flags tell the phases apart: isPossessing holds from
// the request to enter until the elf is out again, while hasPossessed holds only during the two
// transitions, so inside the piece it is false.
class PossessionTest : public GameplayTest {
protected:
    // Loads the scene, hands the elf to the player and lets contacts form before the test makes
    // its first request.
    ElvesControl& Ready(const std::vector<std::string>& level) {
        Load(level);
        auto& e = Get<ElvesControl>("ELVES/Fei");
        GameMainData::Instance().SetCurControlElves(&e);
        Frames(5);  // settle on the ground and touch the shirt
        // Set by hand after the settling frames, so that the tests start from one known state
        // whatever the landing left behind.
        e.SetState(ElvesState::Idle);
        return e;
    }
    ClothesControl& Shirt() { return Get<ClothesControl>("Shirt"); }
    // An elf without an audio source counts as silent.
    bool ElfSoundPlays(ElvesControl& e) { return e.audioSource && e.audioSource->isPlaying(); }
};

}  // namespace

// Follows one entry through the request, the transition and the completion. The request spends the
// possession and takes hold of the piece; marking the piece, hiding the elf and the OnUsePossess
// event wait for BeginPossess().
TEST_F(PossessionTest, EnteringTakesTwoStepsAndCountsOnce) {
    ElvesControl& elf = Ready(Level());
    int entered = 0;
    elf.OnUsePossess.Add([&] { ++entered; });
    // Without a target in reach the request would be ignored and the checks below would fail for
    // the wrong reason.
    ASSERT_NE(elf.CloseInteract(), nullptr);

    elf.OnInteractPossess();
    // The log shows the count before it is spent: 5 in the line, 4 in the field afterwards.
    EXPECT_EQ(Log::Count("剩余附身次数:5"), 1);
    EXPECT_EQ(elf.CurPossessNum, 4);
    EXPECT_TRUE(ElfSoundPlays(elf));
    // Entering animation: (possessing, transition, shown).
    EXPECT_TRUE(elf.isPossessing);
    EXPECT_TRUE(elf.hasPossessed());
    EXPECT_TRUE(elf.gameObject().activeSelf());
    EXPECT_EQ(elf.State(), ElvesState::Possess);
    EXPECT_EQ(elf.curClothes.Get(), &Shirt());
    EXPECT_FALSE(Shirt().isPossessed);  // marked only when the animation completes

    elf.OnInteractPossess();  // ignored during the transition
    EXPECT_EQ(elf.CurPossessNum, 4);
    // Matches the text without its number, so a second line with another count would be noticed as
    // well.
    EXPECT_EQ(Log::Count("剩余附身次数:"), 1);
    SetMove(1);
    Frames(3);
    EXPECT_NEAR(elf.transform().position().x, 0, 1e-3f);  // cannot walk while entering

    elf.BeginPossess();  // the "Possess" animation completed
    EXPECT_TRUE(Shirt().isPossessed);
    EXPECT_FALSE(elf.gameObject().activeSelf());
    EXPECT_FALSE(elf.hasPossessed());
    EXPECT_TRUE(elf.isPossessing);
    // The elf becomes a child of the piece at local x = 0; this is what carries it along when the
    // piece moves.
    EXPECT_EQ(elf.transform().parent(), &Shirt().transform());
    EXPECT_FLOAT_EQ(elf.transform().localPosition.x, 0);
    EXPECT_EQ(entered, 1);
}

TEST_F(PossessionTest, ThePossessedPieceMovesUnderInputAndTheElfRidesAlong) {
    ElvesControl& elf = Ready(Level());
    elf.OnInteractPossess();
    elf.BeginPossess();
    // Only the change of t, the piece's place along its line, is compared, so the test does not
    // depend on where the shirt started.
    const float t0 = Shirt().t;
    SetMove(1);
    Frames(30);
    EXPECT_GT(Shirt().t, t0 + 0.2f);
    EXPECT_NEAR(elf.transform().position().x, Shirt().transform().position().x, 1e-4f);
    // Switching to no elf at all: the piece stays where it is.
    GameMainData::Instance().SetCurControlElves(nullptr);
    // The move input is still held at 1 here. That t stands still shows that input reaches the
    // piece through the controlled elf, and that the piece does not coast on.
    const float t1 = Shirt().t;
    Frames(10);
    EXPECT_FLOAT_EQ(Shirt().t, t1);
}

// The same request that enters also leaves once the elf is inside. Its first step shows the elf
// and gives up the piece; the return to the container waits for EndPossess().
TEST_F(PossessionTest, LeavingTakesTwoStepsAndEndsBackInTheContainer) {
    ElvesControl& elf = Ready(Level());
    elf.OnInteractPossess();
    elf.BeginPossess();
    Frames(2);
    elf.OnInteractPossess();
    EXPECT_TRUE(elf.hasPossessed());
    EXPECT_TRUE(elf.isPossessing);
    EXPECT_TRUE(elf.gameObject().activeSelf());
    EXPECT_EQ(elf.State(), ElvesState::UnPossess);
    EXPECT_FALSE(Shirt().isPossessed);
    EXPECT_EQ(elf.curClothes.Get(), nullptr);
    EXPECT_EQ(elf.transform().parent(), &Shirt().transform());  // still riding
    // Leaving is free: the count stays at the 4 that entering left.
    EXPECT_EQ(elf.CurPossessNum, 4);

    elf.EndPossess();  // the "UnPossess" animation completed
    EXPECT_FALSE(elf.isPossessing);
    EXPECT_FALSE(elf.hasPossessed());
    EXPECT_EQ(elf.transform().parent(), &Obj("ELVES").transform());
    EXPECT_EQ(elf.Parent(), &Obj("ELVES").transform());
}

// Each case breaks one condition of entering and keeps the others, so a refusal can be traced to
// that condition. The scene is loaded anew for each case.
TEST_F(PossessionTest, RequestsThatDoNotMeetTheirConditionsChangeNothing) {
    struct Case {
        const char* what;
        std::string elfExtra;
        float clothesX;  // far away: no target
        bool inAir;
    };
    for (const Case& c : {Case{"no possessions left", R"(, "MaxPossessNum": 0)", 0.2f, false},
                          Case{"no target", "", 8, false}, Case{"in the air", "", 0.2f, true}}) {
        SCOPED_TRACE(c.what);
        // Keeps a log line from one case from failing the next one too.
        Log::Clear();
        std::vector<std::string> level = Level(c.elfExtra);
        level[4] = Clothes("Shirt", c.clothesX, 2, "Line");
        ElvesControl& elf = Ready(level);
        if (c.inAir) {
            // Lifting the elf brings it nearer to the shirt, so the missing ground is what refuses
            // the request. The single frame lets the elf notice that it has left the ground, and
            // is too short for it to fall back half a unit.
            elf.transform().Translate({0, 0.5f, 0});
            Frames(1);
            ASSERT_FALSE(elf.grounded());
        }
        // Taken just before the request because the starting values differ: the count is 0 in the
        // first case and 5 in the others, and the state may have changed in the air.
        const int before = elf.CurPossessNum;
        const ElvesState state = elf.State();
        elf.OnInteractPossess();
        EXPECT_EQ(elf.CurPossessNum, before);
        EXPECT_FALSE(elf.isPossessing);
        EXPECT_FALSE(elf.hasPossessed());
        EXPECT_EQ(elf.State(), state);
        EXPECT_FALSE(ElfSoundPlays(elf));
        EXPECT_FALSE(Log::Contains("剩余附身次数:"));
    }
}

// The lever takes the shirt's place, so it is the only target in the scene.
TEST_F(PossessionTest, ATargetThatIsNotClothingIsNotEntered) {
    std::vector<std::string> level = Level();
    level[4] = R"({"name": "Lever", "transform": {"localPosition": [0.1, 0.5]}, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 0.4]},
        {"type": "Interactable"}]})";
    ElvesControl& elf = Ready(level);
    // The lever is found as a target; the refusal below therefore comes from its kind and not from
    // its being out of reach.
    ASSERT_NE(elf.CloseInteract(), nullptr);
    elf.OnInteractPossess();
    EXPECT_FALSE(elf.isPossessing);
    EXPECT_EQ(elf.CurPossessNum, 5);
    EXPECT_FALSE(ElfSoundPlays(elf));
    EXPECT_FALSE(Log::Contains("剩余附身次数:"));
}

TEST_F(PossessionTest, NoLeavingWhileThePieceFalls) {
    ElvesControl& elf = Ready(Level());
    elf.OnInteractPossess();
    elf.BeginPossess();
    // A jump with no upward speed still takes the piece off its line, and isFalling is set at
    // once, so no frame is needed before the request.
    Shirt().Jump(0);  // no other path: the piece falls
    ASSERT_TRUE(Shirt().isFalling);
    elf.OnInteractPossess();
    EXPECT_FALSE(elf.hasPossessed());
    EXPECT_FALSE(elf.gameObject().activeSelf());
    // The refused request must leave the link whole on both sides: the elf keeps its piece and the
    // piece stays marked.
    EXPECT_EQ(elf.curClothes.Get(), &Shirt());
    EXPECT_TRUE(Shirt().isPossessed);
}

// With two possessions the rounds log 2 and then 1, and the third request is refused with the
// count at 0, which ends the loop at the break.
TEST_F(PossessionTest, EachEntrySpendsOnePossessionAndLogsTheCountBeforeIt) {
    ElvesControl& elf = Ready(Level(R"(, "MaxPossessNum": 2)"));
    for (int round = 0; round < 3; ++round) {
        elf.OnInteractPossess();
        if (!elf.isPossessing) break;
        elf.BeginPossess();
        Frames(1);
        elf.OnInteractPossess();
        elf.EndPossess();
        // No animation leads this elf out of UnPossess, so the state is reset by hand. The frames
        // after it let the elf settle before the next request, as in Ready().
        elf.SetState(ElvesState::Idle);
        Frames(5);
    }
    EXPECT_EQ(Log::Count("剩余附身次数:2"), 1);
    EXPECT_EQ(Log::Count("剩余附身次数:1"), 1);
    // Counts the lines whatever their number: a third one would mean that the refused round had
    // logged too.
    EXPECT_EQ(Log::Count("剩余附身次数:"), 2);
    EXPECT_EQ(elf.CurPossessNum, 0);
}

// The witness notes the piece's mark at the moment the bound action runs, which makes the order
// visible: false during the action, true after the entry.
TEST_F(PossessionTest, ClothingTargetRunsBoundActionsFirstThenMarksThePiece) {
    std::vector<std::string> level = Level();
    level.push_back(
        R"({"name": "Witness", "components": [{"type": "PossessWitness", "watched": "Shirt"}]})");
    level[4] = Clothes("Shirt", 0.2f, 2, "Line");
    // Bind the witness on the target, by editing the component after load.
    ElvesControl& elf = Ready(level);
    auto& target = Get<ClothesInteract>("Shirt");
    auto& witness = Get<PossessWitness>("Witness");
    // A bound call names an object and a "Component.Method" string; the string has to match the
    // reflected names above.
    BoundCall call;
    call.target = &witness.gameObject();
    call.method = "PossessWitness.Note";
    target.interactEvent.calls.push_back(call);
    elf.OnInteractPossess();
    elf.BeginPossess();
    // Exactly one note: the action ran once for the entry.
    ASSERT_EQ(witness.seen.size(), 1u);
    EXPECT_FALSE(witness.seen[0]);  // before Interact()
    EXPECT_TRUE(Shirt().isPossessed);
}

// Calls the target directly with no elf involved, so the mark can only come from the target
// itself.
TEST_F(PossessionTest, ClothingTargetWithoutBoundActionsStillMarksThePiece) {
    Load(Level());
    Frames(1);
    auto& target = Get<ClothesInteract>("Shirt");
    // The test never sets this link; the target has it after loading.
    EXPECT_EQ(target.control.Get(), &Shirt());
    target.BaseInteract();
    EXPECT_TRUE(Shirt().isPossessed);
}

TEST_F(PossessionTest, TheElfsAnimationsCarryEnteringAndLeaving) {
    // The elf with its skeleton and animation component: "Possess" and "UnPossess" last
    // 0.6 s each.
    std::vector<std::string> level = Level();
    level[5] = ElvesRoot({R"({"name": "Fei", "transform": {"localPosition": [0, 0.5]},
        "components": [{"type": "Rigidbody2D", "freezeRotation": true},
          {"type": "BoxCollider2D", "size": [0.5, 1], "friction": 0},
          {"type": "AudioSource", "playOnAwake": false},
          {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/Fei/Fei"},
          {"type": "ElvesControl", "groundLayer": 256},
          {"type": "ElvesAnim", "sAnim": "ELVES/Fei"}]})"});
    // Ready() is not used because it would set Idle by hand and hide whether the animation
    // component does so.
    Load(level);
    auto& elf = Get<ElvesControl>("ELVES/Fei");
    EXPECT_EQ(elf.State(), ElvesState::Idle);  // set by the animation component
    elf.TakeControl();
    Frames(5);
    int entered = 0;
    elf.OnUsePossess.Add([&] { ++entered; });
    elf.OnInteractPossess();
    EXPECT_EQ(elf.State(), ElvesState::Possess);
    // The two waits enclose the 0.6 s animation: at 0.5 s the elf is still on its way, at 0.7 s it
    // is inside.
    Seconds(0.5f);
    EXPECT_TRUE(elf.hasPossessed());  // still entering
    EXPECT_TRUE(elf.gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(entered, 1);
    EXPECT_FALSE(elf.gameObject().activeSelf());
    EXPECT_TRUE(Shirt().isPossessed);
    EXPECT_EQ(elf.transform().parent(), &Shirt().transform());
    // Longer than another whole run of the animation, so a repeated completion would raise the
    // count to 2.
    Seconds(1);
    EXPECT_EQ(entered, 1);  // the completion ran once

    elf.OnInteractPossess();
    EXPECT_EQ(elf.State(), ElvesState::UnPossess);
    Seconds(0.5f);
    EXPECT_TRUE(elf.isPossessing);
    Seconds(0.2f);
    EXPECT_FALSE(elf.isPossessing);
    // Reached without SetState() or EndPossess() from the test: the animation's end does both.
    EXPECT_EQ(elf.State(), ElvesState::Idle);
    EXPECT_EQ(elf.transform().parent(), &Obj("ELVES").transform());
    EXPECT_EQ(Log::Count("剩余附身次数:"), 1);
}

TEST_F(PossessionTest, LeavingOverAGapStillFinishesAndTheElfLandsBelow) {
    // The line runs on past the end of the upper ground; below the gap lies lower ground.
    Load({InputSource(), ClipTable(), Ground("Upper", -6, 0), Ground("Lower", 0, 12, -3),
          Path("Line", {{-3, 2.75f, 0}, {8, 2.75f, 0}}), Clothes("Shirt", -2, 2, "Line"),
          ElvesRoot({R"({"name": "Fei", "transform": {"localPosition": [-2, 0.5]},
            "components": [{"type": "Rigidbody2D", "freezeRotation": true},
              {"type": "BoxCollider2D", "size": [0.5, 1], "friction": 0},
              {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/Fei/Fei"},
              {"type": "ElvesControl", "groundLayer": 256},
              {"type": "ElvesAnim", "sAnim": "ELVES/Fei"}]})"})});
    auto& elf = Get<ElvesControl>("ELVES/Fei");
    elf.TakeControl();
    Frames(5);
    elf.OnInteractPossess();
    Seconds(0.7f);
    ASSERT_FALSE(elf.gameObject().activeSelf());
    SetMove(1);
    Seconds(1.2f);  // 6 units to the right: over the gap
    SetMove(0);
    // The upper ground ends at x = 0, so beyond x = 2 the elf, half a unit wide, has nothing but
    // the lower ground under it. The line runs on to x = 8, so the piece still hangs and may be
    // left.
    ASSERT_GT(Shirt().transform().position().x, 2);
    elf.OnInteractPossess();
    EXPECT_EQ(elf.State(), ElvesState::UnPossess);
    Seconds(0.7f);
    EXPECT_FALSE(elf.isPossessing);
    EXPECT_FALSE(elf.hasPossessed());
    EXPECT_EQ(elf.transform().parent(), &Obj("ELVES").transform());
    Seconds(2);
    EXPECT_TRUE(elf.grounded());
    // The elf's centre stands 0.5 above its ground: -3 + 0.5 = -2.5.
    EXPECT_NEAR(elf.transform().position().y, -2.5f, 0.05f);
    EXPECT_EQ(elf.State(), ElvesState::Idle);  // landed, and the landing played out
    elf.OnInteractPossess();                   // free again: no target here, so nothing happens
    EXPECT_FALSE(elf.hasPossessed());
}

// Checks that an entry whose piece disappears is undone completely: flags, target, count, state
// and parent are as before the request.
TEST_F(PossessionTest, APieceDestroyedWhileTheElfGetsInLeavesTheElfOutAndControllable) {
    // The real entering animation: the piece goes half way through it.
    std::vector<std::string> level = Level();
    level[5] = ElvesRoot({R"({"name": "Fei", "transform": {"localPosition": [0, 0.5]},
        "components": [{"type": "Rigidbody2D", "freezeRotation": true},
          {"type": "BoxCollider2D", "size": [0.5, 1], "friction": 0},
          {"type": "AudioSource", "playOnAwake": false},
          {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/Fei/Fei"},
          {"type": "ElvesControl", "groundLayer": 256},
          {"type": "ElvesAnim", "sAnim": "ELVES/Fei"}]})"});
    Load(level);
    auto& elf = Get<ElvesControl>("ELVES/Fei");
    elf.TakeControl();
    Frames(5);
    int entered = 0;
    elf.OnUsePossess.Add([&] { ++entered; });
    // Remembered before the request, to show that the failed entry did not move the elf.
    const float x0 = elf.transform().position().x;
    elf.OnInteractPossess();
    ASSERT_EQ(elf.State(), ElvesState::Possess);
    Seconds(0.3f);
    Destroy(Shirt().gameObject());
    // With the 0.3 s before it this makes 0.8 s, past the animation's 0.6 s.
    Seconds(0.5f);  // the entering animation completes with nothing to get into

    EXPECT_EQ(Log::Count("the clothing was gone before the elf got in"), 1);
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(elf.gameObject().activeSelf());
    EXPECT_FALSE(elf.isPossessing);
    EXPECT_FALSE(elf.hasPossessed());
    EXPECT_EQ(elf.curClothes.Get(), nullptr);
    EXPECT_EQ(elf.CurInteract(), nullptr);
    // The request had already spent one, so the failed entry has to give it back.
    EXPECT_EQ(elf.CurPossessNum, 5);  // the entry never happened
    EXPECT_EQ(elf.State(), ElvesState::Idle);
    EXPECT_EQ(elf.transform().parent(), &Obj("ELVES").transform());
    EXPECT_NEAR(elf.transform().position().x, x0, 1e-3f);  // where it stood

    SetMove(1);
    Seconds(0.5f);
    EXPECT_GT(elf.transform().position().x, x0 + 0.3f);  // still the player's to move
    EXPECT_EQ(elf.State(), ElvesState::Run);
    Seconds(1);
    // A second look after more play: the failure is reported once and not again in later frames.
    EXPECT_EQ(Log::Count("the clothing was gone before the elf got in"), 1);
}
