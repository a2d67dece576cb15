// The jumping elf (the game's "Feng" template) in running scenes: jump counts and their
// sounds from the ground, in the air and after walking off an edge, and the clothing jump
// while it hides inside a piece.
#include "Scripts/Elves/JumpElvesControl.h"

#include <gtest/gtest.h>

#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/SoundPath.h"
#include "Support/ElvesSceneSupport.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

constexpr float kJump1 = 0.1f;  // levels of the two jump sounds in the mix
constexpr float kJump2 = 0.3f;

class JumpElvesControlTest : public GameplayTest {
protected:
    /// The jumping elf standing at x = 0 on ground from `groundEnd` leftwards, controlled.
    /// Jump sounds last `clipSeconds`.
    JumpElvesControl& Level(float groundEnd = 6, float clipSeconds = 1,
                            std::vector<std::string> extra = {}) {
        std::vector<std::string> objects = {InputSource(), Ground("Ground", -6, groundEnd),
                                            R"({"name": "ELVES"})"};
        objects.insert(objects.end(), extra.begin(), extra.end());
        Load(objects);
        SoundPath& clips = MakeClipTable();
        clips.Jump1 = LevelClip(kJump1, clipSeconds);
        clips.Jump2 = LevelClip(kJump2, clipSeconds);
        auto& elf = dynamic_cast<JumpElvesControl&>(PlaceElf("Feng", {0, 0}));
        GameMainData::Instance().SetCurControlElves(&elf);
        elf.OnUseSkill.Add([this] { ++skillsCounted; });
        Frames(5);
        return elf;
    }
    /// Frames until the elf lands again (at most three seconds).
    void UntilLanded(JumpElvesControl& elf) {
        for (int i = 0; i < 180 && !elf.grounded(); ++i) Frames(1);
        ASSERT_TRUE(elf.grounded());
    }
    int skillsCounted = 0;
};

}  // namespace

TEST_F(JumpElvesControlTest, GroundJumpThenAirJumpThenNothingUntilLanding) {
    JumpElvesControl& elf = Level();
    auto& body = *elf.rb;
    ASSERT_TRUE(elf.grounded());
    ASSERT_EQ(elf.JumpTimeLeft(), 2);

    elf.DoSkill();
    EXPECT_EQ(elf.State(), ElvesState::Jump_Air);
    EXPECT_EQ(elf.CurSkillNum, 2);
    EXPECT_EQ(elf.JumpTimeLeft(), 1);
    EXPECT_FLOAT_EQ(body.velocity().y, elf.jumpForce);
    EXPECT_TRUE(elf.jumping());
    EXPECT_FALSE(elf.grounded());
    EXPECT_EQ(skillsCounted, 1);
    Frames(1);
    EXPECT_NEAR(MixLevel(), kJump1, 0.005f);
    EXPECT_FALSE(elf.grounded()) << "the take-off must not count as landing";

    Seconds(0.2f);
    elf.DoSkill();
    EXPECT_EQ(elf.CurSkillNum, 1);
    EXPECT_EQ(elf.JumpTimeLeft(), 0);
    EXPECT_EQ(skillsCounted, 2);
    Frames(1);
    EXPECT_NEAR(MixLevel(), kJump1 + kJump2, 0.005f);

    elf.DoSkill();  // no jump left: nothing, not even a sound
    EXPECT_EQ(elf.CurSkillNum, 1);
    EXPECT_EQ(skillsCounted, 2);
    Frames(1);
    EXPECT_NEAR(MixLevel(), kJump1 + kJump2, 0.005f);

    UntilLanded(elf);
    EXPECT_EQ(elf.State(), ElvesState::Land);
    EXPECT_EQ(elf.JumpTimeLeft(), 2);
    EXPECT_FALSE(elf.jumping());
    Seconds(0.5f);
    EXPECT_EQ(elf.State(), ElvesState::Idle);
}

TEST_F(JumpElvesControlTest, WalkingOffAnEdgeLeavesOneAirJumpThatSoundsJump2) {
    JumpElvesControl& elf = Level(0.5f);
    SetMove(1);
    for (int i = 0; i < 60 && elf.grounded(); ++i) Frames(1);
    SetMove(0);
    ASSERT_EQ(elf.State(), ElvesState::Drop1);
    ASSERT_EQ(elf.JumpTimeLeft(), 1);

    elf.DoSkill();
    EXPECT_EQ(elf.State(), ElvesState::Jump_Air);
    EXPECT_EQ(elf.JumpTimeLeft(), 0);
    EXPECT_EQ(elf.CurSkillNum, 2);
    Frames(1);
    EXPECT_NEAR(MixLevel(), kJump2, 0.005f);
    elf.DoSkill();
    EXPECT_EQ(elf.CurSkillNum, 2);
}

TEST_F(JumpElvesControlTest, TheFirstSoundGoesWithExactlyTwoJumpsLeftNotWithTheFirstJump) {
    // Three jumps: the ground jump (three left) and the last sound Jump2, the middle Jump1.
    JumpElvesControl& elf = Level(6, 0.1f);
    elf.MaxJumpTime = 3;
    elf.CurSkillNum = 10;
    elf.DoSkill();  // land once so the three jumps count
    UntilLanded(elf);
    Frames(20);
    ASSERT_EQ(elf.JumpTimeLeft(), 3);
    for (float expected : {kJump2, kJump1, kJump2}) {
        elf.DoSkill();
        Frames(1);
        EXPECT_NEAR(MixLevel(), expected, 0.005f);
        Seconds(0.15f);  // the short clip has ended
    }
    EXPECT_EQ(elf.JumpTimeLeft(), 0);
}

TEST_F(JumpElvesControlTest, InsideClothingTheSkillMakesTheClothingJumpForFree) {
    JumpElvesControl& elf = Level(
        6, 1, {Path("Line", {{-3, 2.75f, 0}, {3, 2.75f, 0}}), Clothes("Shirt", 0.2f, 2, "Line")});
    ClothesControl& shirt = Get<ClothesControl>("Shirt");
    elf.OnInteractPossess();
    Seconds(1);
    ASSERT_EQ(elf.curClothes.Get(), &shirt);
    ASSERT_FALSE(shirt.isFalling);

    elf.RunSkill();
    EXPECT_TRUE(shirt.isFalling);
    EXPECT_FLOAT_EQ(shirt.rb->velocity().y, elf.jumpForce);
    EXPECT_EQ(elf.CurSkillNum, elf.MaxSkillNum);
    EXPECT_EQ(elf.JumpTimeLeft(), 2);
    EXPECT_EQ(skillsCounted, 0);
    Frames(1);
    EXPECT_NEAR(MixLevel(), 0, 1e-4f);
}
