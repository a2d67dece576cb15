// The elf's animation component with the game's real elves: which animation each state
// plays on track 1, what is not restarted, and the actions run when entering, leaving
// and landing animations complete.
#include "Scripts/Elves/ElvesAnim.h"

#include <gtest/gtest.h>

#include "Engine/Anim/SkeletonAnimation.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Model/ClothesControl.h"
#include "Support/ElvesSceneSupport.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// Counts the calls the animation component makes when "Jump_Start" completes.
class CountingElf : public ElvesControl {
public:
    // Public and without a reset, so a test that triggers the action twice reads the running
    // total.
    int skillLogicCalls = 0;
    // Takes the place of the base logic and doesn't call it, so a completed "Jump_Start" is
    // counted while the elf's state stays as the test set it.
    void RunSkillLogic() override { ++skillLogicCalls; }
};
ENGINE_REFLECT(CountingElf) {
    type.Base<ElvesControl>();
}

class ElvesAnimTest : public GameplayTest {
protected:
    /// A level with a shirt hanging over the ground at x = 0.2 and the given elf at x = 0.
    ElvesControl& Level(const std::string& kind = "Fei") {
        // The container starts empty; the elf placed below becomes its child, which the leaving
        // test relies on when it checks the parent.
        Load({InputSource(), Ground("Ground", -6, 6), Path("Line", {{-3, 2.75f, 0}, {3, 2.75f, 0}}),
              Clothes("Shirt", 0.2f, 2, "Line"), R"({"name": "ELVES"})"});
        ElvesControl& elf = PlaceElf(kind, {0, 0});
        // Only a controlled elf picks a closest target, so control comes before the frames run.
        // Without it OnInteractPossess would have no shirt to enter.
        GameMainData::Instance().SetCurControlElves(&elf);
        Frames(5);  // settle on the ground and take the shirt as the closest target
        return elf;
    }
    // Gives the entry now on track 1, or null when the track is empty. Comparing entries tells a
    // restart of the same animation from one that plays on.
    static TrackEntryPtr Track1(ElvesControl& elf) {
        return elf.GetComponent<SkeletonAnimation>()->AnimationState().GetCurrent(1);
    }
    static std::string Playing(ElvesControl& elf) {
        TrackEntryPtr e = Track1(elf);
        // An empty track reads as "", so a comparison with an animation name fails instead of
        // dereferencing null.
        return e ? e->animationName() : "";
    }
    // Reads the duration from the elf's own skeleton data, so the waits below follow the data when
    // an animation is retimed. The name must be one that the skeleton has.
    static float Length(ElvesControl& elf, const char* animation) {
        const SkeletonData& data = *elf.GetComponent<SkeletonAnimation>()->skeletonDataAsset;
        return data.FindAnimation(animation)->duration;
    }
};

}  // namespace

TEST_F(ElvesAnimTest, EachStatePlaysItsAnimationOnTrackOne) {
    struct Case {
        ElvesState state;
        const char* animation;
        bool loop;
    };
    // Only the lasting states (Idle, Run, Skill, Sleep) loop. The others play once, which is what
    // lets an action wait for their end.
    const Case cases[] = {
        {ElvesState::Idle, "Idle", true},
        {ElvesState::Run, "Run", true},
        {ElvesState::Jump_Start, "Jump_Start", false},
        {ElvesState::Jump_Air, "Jump_Air", false},
        {ElvesState::Skill, "Skill", true},
        {ElvesState::Drop1, "Jump_Drop_1", false},
        {ElvesState::Drop2, "Jump_Drop_2", false},
        {ElvesState::Possess, "Possess", false},
        {ElvesState::UnPossess, "UnPossess", false},
        {ElvesState::Land, "Jump_Land", false},
        {ElvesState::Sleep, "Sleep", true},
    };
    for (const char* kind : {"Fei", "Feng", "Cheng"}) {
        Load({R"({"name": "ELVES"})"});
        ElvesControl& elf = PlaceElf(kind, {0, 0});  // nobody controls it: nothing else moves it
        EXPECT_EQ(elf.State(), ElvesState::Idle) << kind;
        EXPECT_EQ(Playing(elf), "Idle") << kind;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " " + c.animation);
            // Passes through another state first so that each case is a real change. Idle, which
            // the elf already starts in, goes by way of Run.
            elf.SetState(c.state == ElvesState::Idle ? ElvesState::Run : ElvesState::Idle);
            elf.SetState(c.state);
            ASSERT_NE(Track1(elf), nullptr);
            // No frame runs after SetState, so the animation has to be switched within the call
            // itself.
            EXPECT_EQ(Playing(elf), c.animation);
            EXPECT_EQ(Track1(elf)->loop, c.loop);
        }
        elf.SetState(ElvesState::Run);
        elf.SetState(ElvesState::None);  // None changes nothing
        EXPECT_EQ(Playing(elf), "Run");
    }
}

TEST_F(ElvesAnimTest, AnAnimationAlreadyOnTrackOneIsNeitherRestartedNorGivenAnAction) {
    Load({R"({"name": "ELVES"})"});
    GameObject& g = GameObject::Create("Elf");
    auto& skeleton = g.AddComponent<SkeletonAnimation>();
    skeleton.skeletonDataAsset = Resources::Load<SkeletonData>("Skeletons/Fei/Fei");
    // The animation must already be on track 1 before ElvesAnim is added, as it is the case under
    // test.
    TrackEntryPtr setup = skeleton.AnimationState().SetAnimation(1, "Idle", true);
    ASSERT_NE(setup, nullptr);
    Frames(10);
    // Ten frames of 1/60 s make about 0.17 s. A restart would set this back to 0, so a value
    // clearly above 0 is needed to notice one.
    const float playedFor = setup->trackTime;
    ASSERT_GT(playedFor, 0.1f);
    auto& elf = g.AddComponent<CountingElf>();
    g.AddComponent<ElvesAnim>().sAnim = &skeleton;
    EXPECT_EQ(elf.State(), ElvesState::Idle);
    // The same entry, at the same time and with no listener on Complete, shows that the component
    // left the running animation alone.
    EXPECT_EQ(skeleton.AnimationState().GetCurrent(1), setup);
    EXPECT_FLOAT_EQ(setup->trackTime, playedFor);
    EXPECT_TRUE(setup->Complete.Empty());
}

TEST_F(ElvesAnimTest, JumpStartReplacedAtOnceRunsNoActionButPlayedOutRunsItOnce) {
    Load({R"({"name": "ELVES"})"});
    GameObject& g = GameObject::Create("Elf");
    auto& skeleton = g.AddComponent<SkeletonAnimation>();
    skeleton.skeletonDataAsset = Resources::Load<SkeletonData>("Skeletons/Feng/Feng");
    auto& elf = g.AddComponent<CountingElf>();
    g.AddComponent<ElvesAnim>().sAnim = &skeleton;

    elf.SetState(ElvesState::Jump_Start);
    elf.SetState(ElvesState::Jump_Air);  // what a jump does in one call
    // Jump_Start lasts at most 0.3 s in the game's data, so a whole second would reveal an action
    // still tied to the replaced entry.
    Seconds(1);
    EXPECT_EQ(elf.skillLogicCalls, 0);
    EXPECT_EQ(Playing(elf), "Jump_Air");

    elf.SetState(ElvesState::Jump_Start);
    // This time nothing replaces Jump_Start, so it completes within the second. It doesn't loop,
    // so it completes, and counts, only once.
    Seconds(1);
    EXPECT_EQ(elf.skillLogicCalls, 1);
    EXPECT_EQ(Playing(elf), "Jump_Start");  // held: no action changes the state
}

TEST_F(ElvesAnimTest, EnteringWaitsForPossessThenHidesTheElfInTheClothingOnce) {
    ElvesControl& elf = Level();
    ClothesControl& shirt = Get<ClothesControl>("Shirt");
    int entered = 0;
    elf.OnUsePossess.Add([&] { ++entered; });
    const float length = Length(elf, "Possess");
    // The first wait below is length - 0.1, so the animation must be long enough to leave a real
    // stretch in which nothing may happen yet.
    ASSERT_GT(length, 0.2f);

    elf.OnInteractPossess();
    ASSERT_EQ(elf.State(), ElvesState::Possess);
    // Stops 0.1 s before the end, and the next wait goes 0.05 s past it. With a length of 0.5 the
    // checks fall at 0.4 s and 0.55 s.
    Seconds(length - 0.1f);
    EXPECT_TRUE(elf.gameObject().activeSelf());
    EXPECT_FALSE(shirt.isPossessed);
    Seconds(0.15f);
    EXPECT_FALSE(elf.gameObject().activeSelf());
    EXPECT_TRUE(shirt.isPossessed);
    EXPECT_EQ(elf.transform().parent(), &shirt.transform());
    EXPECT_FLOAT_EQ(elf.transform().localPosition.x, 0);
    EXPECT_EQ(entered, 1);
    // Long enough for a second completion to show up if the action were to run again.
    Seconds(2);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(elf.CurPossessNum, elf.MaxPossessNum - 1);
}

TEST_F(ElvesAnimTest, LeavingWaitsForUnPossessThenIsBackInTheContainerAndIdle) {
    ElvesControl& elf = Level("Feng");
    elf.OnInteractPossess();
    Seconds(Length(elf, "Possess") + 0.1f);
    ASSERT_FALSE(elf.gameObject().activeSelf());

    // The same call enters and leaves: with the elf inside the clothing it starts UnPossess. The
    // elf is active again at once, since the animation has to be seen, but still counts as
    // possessing until it ends.
    elf.OnInteractPossess();  // leave
    ASSERT_EQ(elf.State(), ElvesState::UnPossess);
    EXPECT_TRUE(elf.gameObject().activeSelf());
    Seconds(Length(elf, "UnPossess") - 0.1f);
    EXPECT_TRUE(elf.isPossessing);
    EXPECT_EQ(elf.State(), ElvesState::UnPossess);
    Seconds(0.15f);
    EXPECT_FALSE(elf.isPossessing);
    EXPECT_FALSE(elf.hasPossessed());
    EXPECT_EQ(elf.State(), ElvesState::Idle);
    EXPECT_EQ(Playing(elf), "Idle");
    EXPECT_EQ(elf.transform().parent(), &Obj("ELVES").transform());
}

TEST_F(ElvesAnimTest, LandingStandsUpAfterJumpLandUnlessTheElfWalksFirst) {
    ElvesControl& elf = Level();
    const float length = Length(elf, "Jump_Land");

    elf.SetState(ElvesState::Land);
    // Land is still held 0.05 s before the animation ends; the next wait passes the end by the
    // same amount.
    Seconds(length - 0.05f);
    EXPECT_EQ(elf.State(), ElvesState::Land);
    Seconds(0.1f);
    EXPECT_EQ(elf.State(), ElvesState::Idle);

    elf.SetState(ElvesState::Land);
    // Walking replaces the landing animation after one frame, so its completion must no longer act
    // on the elf.
    SetMove(1);
    Frames(1);
    EXPECT_EQ(Playing(elf), "Run");
    SetMove(0);
    Frames(1);
    EXPECT_EQ(elf.State(), ElvesState::Idle);
    Seconds(length + 0.1f);  // the replaced landing never sets Idle again
    EXPECT_EQ(elf.State(), ElvesState::Idle);
}
