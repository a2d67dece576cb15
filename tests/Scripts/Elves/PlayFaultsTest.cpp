// Faults met by playing the shipped levels, each replayed in a small scene: the clothing
// jump, the last possession, a piece lying on the ground, the leaving sound and loose
// pieces on curved lines.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Elves/ElvesControl.h"
#include "Scripts/GameMainData.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/PathProvider.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

constexpr float kLow = 2.75f;  // the piece's line; its hanging point sits 0.75 above its centre

// Fei with the skeleton and animation component, so entering and leaving take their time.
std::string AnimatedFei(float x, const std::string& extra = "") {
    return R"({"name": "Fei", "transform": {"localPosition": [)" + std::to_string(x) +
           R"(, 0.5]}, "components": [{"type": "Rigidbody2D", "freezeRotation": true},
          {"type": "BoxCollider2D", "size": [0.5, 1], "friction": 0},
          {"type": "AudioSource", "playOnAwake": false},
          {"type": "SkeletonAnimation", "skeletonDataAsset": "Skeletons/Fei/Fei"},
          {"type": "ElvesControl", "groundLayer": 256)" +
           extra + R"(},
          {"type": "ElvesAnim", "sAnim": "ELVES/Fei"}]})";
}

class PlayFaultsTest : public GameplayTest {
protected:
    ClothesControl& Shirt() { return Get<ClothesControl>("Shirt"); }
    PathProvider* PathOf(const char* name) { return Obj(name).GetComponent<PathProvider>(); }
    float HangY() { return Shirt().dragPoint->position().y; }
    /// Loads `objects` with the input, clips, ground and an animated Fei under the shirt,
    /// and lets Fei enter the shirt.
    ElvesControl& Inside(std::vector<std::string> objects, const std::string& elfExtra = "") {
        objects.insert(objects.begin(), InputSource());
        objects.push_back(ClipTable());
        objects.push_back(Ground("Ground", -10, 10));
        objects.push_back(ElvesRoot({AnimatedFei(0, elfExtra)}));
        Load(objects);
        auto& elf = Get<ElvesControl>("ELVES/Fei");
        elf.TakeControl();
        Frames(5);
        elf.OnInteractPossess();
        Seconds(0.8f);
        return elf;
    }
};

}  // namespace

TEST_F(PlayFaultsTest, AClothingJumpLeavesTheLineAndReachesTheLineAbove) {
    // The piece's solid body rises into its own line's trigger on the first frames of a
    // jump; that contact re-hung it at once, so no jump ever left a line.
    Load({InputSource(), Path("Low", {{-3, kLow, 0}, {3, kLow, 0}}),
          Path("High", {{-3, kLow + 1.2f, 0}, {3, kLow + 1.2f, 0}}),
          Clothes("Shirt", 0, kLow - 0.75f, "Low")});
    Frames(2);
    ClothesControl& shirt = Shirt();
    shirt.Jump(5);
    Frames(6);
    EXPECT_EQ(shirt.path.Get(), nullptr) << "back on its own line while rising";
    EXPECT_GT(HangY(), kLow + 0.3f);
    for (int i = 0; i < 60 && shirt.path.Get() != PathOf("High"); ++i) Frames(1);
    EXPECT_EQ(shirt.path.Get(), PathOf("High"));
    EXPECT_FALSE(shirt.isFalling);
    EXPECT_NEAR(HangY(), kLow + 1.2f, 1e-3f);
}

TEST_F(PlayFaultsTest, AClothingJumpThatFallsShortCatchesItsLineAgain) {
    Load({InputSource(), Ground("Ground", -10, 10), Path("Low", {{-3, kLow, 0}, {3, kLow, 0}}),
          Clothes("Shirt", 0.5f, kLow - 0.75f, "Low")});
    Frames(2);
    ClothesControl& shirt = Shirt();
    shirt.Jump(5);
    Seconds(0.4f);
    EXPECT_EQ(shirt.path.Get(), nullptr);
    Seconds(1.5f);
    EXPECT_EQ(shirt.path.Get(), PathOf("Low"));
    EXPECT_FALSE(shirt.isFalling);
    EXPECT_NEAR(HangY(), kLow, 1e-3f);
    EXPECT_NEAR(shirt.transform().position().x, 0.5f, 1e-3f);
}

TEST_F(PlayFaultsTest, TheLastPossessionCompletesAndTheElfSleepsAfterComingOut) {
    // With no skill uses, the entry that spends the last possession made the sleep rule
    // replace "Possess" the next frame: the elf stayed visible and the piece unpossessed.
    ElvesControl& elf =
        Inside({Path("Line", {{-3, kLow, 0}, {3, kLow, 0}}), Clothes("Shirt", 0.2f, 2, "Line")},
               R"(, "MaxPossessNum": 1, "MaxSkillNum": 0)");
    EXPECT_TRUE(Shirt().isPossessed);
    EXPECT_FALSE(elf.gameObject().activeSelf());
    EXPECT_EQ(elf.CurPossessNum, 0);
    elf.OnInteractPossess();  // come out again
    Seconds(0.8f);
    EXPECT_FALSE(elf.isPossessing);
    EXPECT_TRUE(elf.gameObject().activeSelf());
    EXPECT_EQ(elf.State(), ElvesState::Sleep);
}

TEST_F(PlayFaultsTest, AnElfCanLeaveAPieceLyingOnTheGround) {
    // Pushed off a line's end with nothing below but ground: without this the elf was shut
    // inside for good and the level could not end.
    ElvesControl& elf =
        Inside({Path("Line", {{-3, kLow, 0}, {1, kLow, 0}}), Clothes("Shirt", 0.2f, 2, "Line")});
    ASSERT_TRUE(Shirt().isPossessed);
    SetMove(1);
    Seconds(0.5f);
    SetMove(0);
    ASSERT_TRUE(Shirt().isFalling);
    Seconds(1.5f);  // lands on the ground and lies still
    EXPECT_TRUE(Shirt().IsResting());
    elf.OnInteractPossess();
    EXPECT_EQ(elf.State(), ElvesState::UnPossess);
    Seconds(0.8f);
    EXPECT_FALSE(elf.isPossessing);
    EXPECT_TRUE(elf.gameObject().activeSelf());
}

TEST_F(PlayFaultsTest, AFallingPieceStillCannotBeLeftInTheAir) {
    ElvesControl& elf =
        Inside({Path("Line", {{-3, kLow, 0}, {1, kLow, 0}}), Clothes("Shirt", 0.2f, 2, "Line")});
    SetMove(1);
    Seconds(0.3f);
    SetMove(0);
    Frames(2);
    ASSERT_TRUE(Shirt().isFalling);
    EXPECT_FALSE(Shirt().IsResting());
    elf.OnInteractPossess();
    EXPECT_TRUE(Shirt().isPossessed);
    EXPECT_FALSE(elf.hasPossessed());
}

TEST_F(PlayFaultsTest, TheLeavingSoundIsHeard) {
    // It was played while the elf was still hidden: its source refused every leave.
    ElvesControl& elf =
        Inside({Path("Line", {{-3, kLow, 0}, {3, kLow, 0}}), Clothes("Shirt", 0.2f, 2, "Line")});
    Seconds(1.5f);  // the entering sound has ended
    ASSERT_FALSE(elf.audioSource->isPlaying());
    Log::Clear();
    elf.OnInteractPossess();
    EXPECT_TRUE(elf.audioSource->isPlaying());
    EXPECT_FALSE(Log::Contains("refused"));
}

TEST_F(PlayFaultsTest, ALoosePieceStaysOnACurvedLine) {
    // The end test of a resting piece measured the chord of the first two control points,
    // so a piece at rest past the second point of a curve fell off in its middle.
    struct Case {
        const char* what;
        std::vector<Vector3> points;
        Vector2 hang;  // a point of the curve
    };
    const Case cases[] = {
        {"three points", {{-3, kLow, 0}, {0, 3.5f, 0}, {3, kLow, 0}}, {1.5f, 3.03125f}},
        {"five points",
         {{-4, kLow, 0}, {-2, 3.25f, 0}, {0, kLow, 0}, {2, 3.25f, 0}, {4, kLow, 0}},
         {2, 3.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load({InputSource(), Ground("Ground", -10, 10), Path("Curve", c.points),
              Clothes("Shirt", c.hang.x, c.hang.y - 0.75f, "Curve")});
        Seconds(1);
        ClothesControl& shirt = Shirt();
        EXPECT_EQ(shirt.path.Get(), PathOf("Curve"));
        EXPECT_FALSE(shirt.isFalling);
        const Vector3 h = shirt.dragPoint->position();
        EXPECT_NEAR(h.x, c.hang.x, 0.02f);
        EXPECT_NEAR(h.y, c.hang.y, 0.02f);
    }
}

TEST_F(PlayFaultsTest, APieceFallingOffAHighLineCatchesTheLineBelowItAlreadyTouches) {
    // Jumped up from the low line, the piece never stopped touching it, so no new contact
    // would come when it falls off the high line's end over it: it fell through to the
    // ground. It now catches the low line by its hanging point.
    ElvesControl& elf = Inside({Path("Low", {{-3, kLow, 0}, {1, kLow, 0}}),
                                Path("High", {{0, kLow + 1.2f, 0}, {4, kLow + 1.2f, 0}}),
                                Clothes("Shirt", 0.5f, kLow - 0.75f, "Low")});
    ASSERT_EQ(elf.curClothes.Get(), &Shirt());
    Shirt().Jump(5);
    Seconds(1);
    ASSERT_EQ(Shirt().path.Get(), PathOf("High"));
    SetMove(-1);
    Seconds(0.3f);  // past the high line's first point, over the low line
    SetMove(0);
    Seconds(1);
    EXPECT_EQ(Shirt().path.Get(), PathOf("Low"));
    EXPECT_FALSE(Shirt().isFalling);
    EXPECT_NEAR(HangY(), kLow, 1e-3f);
}
