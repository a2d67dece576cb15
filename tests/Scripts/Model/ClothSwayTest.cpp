// Cloth sway in running scenes: the controlled elf walking through a cloth, the cloth's own
// movement, the eases in and out and their guard flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Model/ClothShaderCon.h"
#include "Scripts/Model/ClothShaderInfluenceTrigger.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

constexpr float kRest = 0.25f;  // "_WindDirection" of the test cloth material

/// A cloth 1 wide, its trigger 2 high centred at (x, y), drawn with the sway material.
std::string Cloth(float x, float y, const std::string& settings = "") {
    return R"({"name": "Cloth", "transform": {"localPosition": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(]}, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2]},
        {"type": "SpriteRenderer", "sprite": "Sprites/Test/Square",
         "material": "Materials/Test/ClothSway"},
        {"type": "ClothShaderCon")" +
           settings + R"(},
        {"type": "ClothShaderInfluenceTrigger", "objCloth": "Cloth"}]})";
}

class ClothSwayTest : public GameplayTest {
protected:
    /// The elf at x = -3 on the ground (top 0), a cloth at (0, 1); the sway of the first
    /// step away from the origin is given time to settle.
    void Level(const std::string& settings = "", bool controlFirst = false) {
        Load({InputSource(), Ground("Ground", -10, 10), ElvesRoot({Elf("Fei", -3, 0)}),
              Cloth(0, 1, settings)});
        if (controlFirst) Control();
        Seconds(0.5f);
        if (!controlFirst) Control();
        ASSERT_NEAR(Wind(), kRest, 1e-5f);
    }
    void Control() { GameMainData::Instance().SetCurControlElves(&Get<ElvesControl>("ELVES/Fei")); }
    float Wind() { return Get<SpriteRenderer>("Cloth").material()->GetFloat("_WindDirection"); }
    ClothShaderInfluenceTrigger& Trigger() { return Get<ClothShaderInfluenceTrigger>("Cloth"); }
    float ElfX() { return Obj("ELVES/Fei").transform().position().x; }
    /// Runs frames until the elf's x passes `x` (at most 5 s).
    void WalkTo(float x) {
        for (int i = 0; i < 300 && ElfX() < x; ++i) Frames();
    }
};

TEST_F(ClothSwayTest, WalkingThroughEasesToHalfTheSpeedAndBackToRest) {
    Level();
    SetMove(1);      // 3 units a second
    WalkTo(-0.76f);  // the elf's edge is at the cloth's edge
    // Ease in: rising over 0.15 s (each frame at most one frame's share), then 1.5.
    float previous = Wind();
    int frames = 0;
    while (Wind() < 1.5f - 1e-4f && frames < 30) {
        Frames();
        ++frames;
        EXPECT_GE(Wind(), previous - 1e-5f);
        EXPECT_LE(Wind() - previous, (1.5f - kRest) / 9.f + 1e-3f);
        previous = Wind();
    }
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 11);
    EXPECT_NEAR(Wind(), 1.5f, 1e-4f);
    EXPECT_TRUE(Trigger().easeInRoutineRunning);
    // While walking inside it holds.
    WalkTo(0.5f);
    EXPECT_NEAR(Wind(), 1.5f, 1e-4f);
    // Out: back to the rest value over 0.15 s.
    WalkTo(0.76f);
    Frames(2);
    EXPECT_LT(Wind(), 1.5f);
    EXPECT_GT(Wind(), kRest);
    Seconds(0.2f);
    EXPECT_NEAR(Wind(), kRest, 1e-4f);
    EXPECT_FALSE(Trigger().easeInRoutineRunning);
}

TEST_F(ClothSwayTest, StandingStillInsideEasesBack) {
    Level();
    SetMove(1);
    WalkTo(-0.3f);
    Seconds(0.2f);
    ASSERT_NEAR(Wind(), 1.5f, 1e-4f);
    SetMove(0);  // the next contact step sees last 3, now 0
    Seconds(0.25f);
    EXPECT_NEAR(Wind(), kRest, 1e-4f);
    EXPECT_LT(ElfX(), 0.76f) << "still inside the cloth";
    EXPECT_FLOAT_EQ(Trigger().lastRate, 0);
}

TEST_F(ClothSwayTest, OnlyAnElfChosenAfterTheTriggerStartedIsFollowed) {
    Level("", true);  // chosen before the cloth's first frame: no announcement reached it
    EXPECT_FALSE(Trigger().elf);
    SetMove(1);
    WalkTo(0.3f);
    EXPECT_NEAR(Wind(), kRest, 1e-5f);
}

TEST_F(ClothSwayTest, ZeroEaseTimesEndAtTheirFirstStepWithoutWriting) {
    Level(R"(, "EaseInTime": 0, "EaseOutTime": 0)");
    SetMove(1);
    float most = 0;
    for (int i = 0; i < 120; ++i) {
        Frames();
        most = std::max(most, std::fabs(Wind() - kRest));
        if (ElfX() > -0.4f && ElfX() < 0.4f) {
            // Ease-in ended at once: its own flag stays set, which blocks the direct setting.
            EXPECT_TRUE(Trigger().easeInRoutineRunning);
            EXPECT_FALSE(Trigger().easeOutRoutineRunning);
        }
    }
    ASSERT_GT(ElfX(), 1.f) << "walked through";
    EXPECT_LT(most, 1e-5f);
    EXPECT_TRUE(Trigger().easeOutRoutineRunning);  // the exit's ease-out set it and ended
    EXPECT_FALSE(Trigger().easeInRoutineRunning);
}

// The cloth's own movement: carried faster than 1 unit/s it sways against the direction of
// travel; slowing below that eases it back.
struct Carry {
    const char* name;
    float speed;  // units per second along x
    float sway;   // the value reached while carried
};

class ClothCarriedTest : public ClothSwayTest, public ::testing::WithParamInterface<Carry> {};

TEST_P(ClothCarriedTest, SwaysAgainstTheDirectionOfTravel) {
    Level();
    Transform& cloth = Obj("Cloth").transform();
    for (int i = 0; i < 30; ++i) {
        cloth.Translate({GetParam().speed / 60.f, 0, 0});
        Frames();
    }
    EXPECT_NEAR(Wind(), GetParam().sway, 1e-4f);
    EXPECT_EQ(Trigger().inWind, GetParam().sway != kRest);
    for (int i = 0; i < 30; ++i) {  // slower than 1 unit/s
        cloth.Translate({0.5f / 60.f, 0, 0});
        Frames();
    }
    EXPECT_NEAR(Wind(), kRest, 1e-4f);
    EXPECT_FALSE(Trigger().inWind);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ClothCarriedTest,
                         ::testing::Values(Carry{"Right", 2, -3}, Carry{"Left", -2, 3},
                                           Carry{"SlowerLeft", -1.5f, 3},
                                           Carry{"BelowTheThreshold", 0.5f, kRest}),
                         [](const auto& info) { return std::string(info.param.name); });

// The previous position starts at the origin: the first physics step of a cloth placed
// elsewhere measures a large speed and starts easing to 3 against that direction; at rest
// from the second step on, the ease back wins and the value settles at rest.
struct FirstStep {
    const char* name;
    float x, y;
    float direction;  // sign of the first change, 0 for none
};

class ClothFirstStepTest : public GameplayTest, public ::testing::WithParamInterface<FirstStep> {};

TEST_P(ClothFirstStepTest, StartsFromTheOrigin) {
    Load({Cloth(GetParam().x, GetParam().y)});
    Frames();
    auto& trigger = Get<ClothShaderInfluenceTrigger>("Cloth");
    float wind = Get<SpriteRenderer>("Cloth").material()->GetFloat("_WindDirection");
    if (GetParam().direction == 0) {
        EXPECT_FLOAT_EQ(wind, kRest);
        EXPECT_FALSE(trigger.inWind);
    } else {
        EXPECT_TRUE(trigger.inWind);
        EXPECT_GT((wind - kRest) * GetParam().direction, 0.1f);
    }
    Seconds(0.4f);
    EXPECT_NEAR(Get<SpriteRenderer>("Cloth").material()->GetFloat("_WindDirection"), kRest, 1e-4f);
    EXPECT_FALSE(trigger.inWind);
    EXPECT_FALSE(trigger.easeInRoutineRunning);
    EXPECT_FALSE(trigger.easeOutRoutineRunning);
}

INSTANTIATE_TEST_SUITE_P(Places, ClothFirstStepTest,
                         ::testing::Values(FirstStep{"Right", 5, 2, -1},
                                           FirstStep{"Left", -5, 2, 1},
                                           FirstStep{"StraightUp", 0, 3, -1},
                                           FirstStep{"AtTheOrigin", 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
