// Drying in running scenes: the check-point grid, counting lit points against the
// registered suns, the threshold and rates, the sun-gain loop, and completing once.
#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Manager/SunManager.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/Interact/SunBehavior.h"
#include "Scripts/SoundPath.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// The test shirt is 1 x 1 centred at (0, 2): check points at x = -0.3, -0.1, 0.1, 0.3 and
// y = 1.7, 1.9, 2.1, 2.3.
class ClothesDryingTest : public GameplayTest {
protected:
    // Runs one frame before returning, so the piece has already counted its suns and dried for
    // 1/60 s by the time a test reads it. The empty path name leaves it off any line, and `extra`
    // is spliced into the piece's JSON, so it has to begin with a comma.
    ClothesControl& Dry(const std::vector<std::string>& suns, const std::string& extra = "",
                        const std::string& name = "Shirt") {
        Load({InputSource(), ClipTable(), SunRoot(suns), Clothes(name, 0, 2, "", extra)});
        Frames(1);
        return Get<ClothesControl>(name);
    }
    /// A sun over the column of check points at x, rows y0..y1 (inclusive).
    static std::string Column(const std::string& name, float x, float y0, float y1) {
        // The 0.05 margin on each side stays under the 0.2 grid spacing. Rows 1.7 to 2.3 give a
        // light 0.7 tall that takes four points and misses the next column; equal rows take a
        // single point.
        return Sun(name, x, (y0 + y1) / 2, {0.1f, y1 - y0 + 0.1f});
    }
};

}  // namespace

TEST_F(ClothesDryingTest, TheGridSitsInsideThePictureColumnByColumn) {
    ClothesControl& shirt = Dry({});
    // Stops the test on a wrong size, since the lines below index up to 15. With four rows, a
    // point's index is column * 4 + row, so 4 is the foot of the second column and 15 the top of
    // the last.
    ASSERT_EQ(shirt.checkPoints.size(), 16u);
    EXPECT_NEAR(shirt.checkPoints[0].x, -0.3f, 1e-5f);
    EXPECT_NEAR(shirt.checkPoints[0].y, 1.7f, 1e-5f);
    EXPECT_NEAR(shirt.checkPoints[1].y, 1.9f, 1e-5f);  // up the column first
    EXPECT_NEAR(shirt.checkPoints[4].x, -0.1f, 1e-5f);
    EXPECT_NEAR(shirt.checkPoints[15].x, 0.3f, 1e-5f);
    EXPECT_NEAR(shirt.checkPoints[15].y, 2.3f, 1e-5f);
    EXPECT_EQ(shirt.LegacyNum, 0);
}

TEST_F(ClothesDryingTest, GridSettingsOfZeroGiveNoPoints) {
    // The sun covers the whole piece, so a count of zero can only come from the empty grid.
    ClothesControl& shirt = Dry({Sun("Big", 0, 2, {4, 4})}, R"(, "checkPointsRow": 0)");
    EXPECT_TRUE(shirt.checkPoints.empty());
    EXPECT_EQ(shirt.LegacyNum, 0);
}

TEST_F(ClothesDryingTest, NothingDriesBelowTheThresholdAndAboveItTheRateFollowsTheCount) {
    struct Case {
        const char* what;
        std::vector<std::string> suns;
        int lit;
        float perSecond;
    };
    // Each lit point is worth 0.5 a second here: 6 give 3 and 16 give 8. Five would give 2.5 by
    // that rate but must give 0, which pins the threshold between five and six.
    const std::vector<Case> cases = {
        {"five points", {Column("A", -0.3f, 1.7f, 2.3f), Column("B", -0.1f, 1.7f, 1.7f)}, 5, 0},
        {"six points", {Column("A", -0.3f, 1.7f, 2.3f), Column("B", -0.1f, 1.7f, 1.9f)}, 6, 3},
        {"all in one sun", {Sun("Big", 0, 2, {2, 2})}, 16, 8},
        // Four points each inside two suns count eight.
        {"overlapping suns",
         {Column("A", -0.3f, 1.7f, 2.3f), Column("B", -0.3f, 1.7f, 2.3f)},
         8,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClothesControl& shirt = Dry(c.suns);
        EXPECT_EQ(shirt.LegacyNum, c.lit);
        // Taken after the frame inside Dry, so the difference below spans exactly 60 frames, one
        // second.
        const float before = shirt.SunPercent;
        Frames(60);
        EXPECT_NEAR(shirt.SunPercent - before, c.perSecond, 0.01f);
        EXPECT_EQ(shirt.isPlayingSunGain, c.perSecond > 0);
        EXPECT_EQ(shirt.audioSource->isPlaying() && shirt.audioSource->loop, c.perSecond > 0);
        if (c.perSecond > 0) {
            EXPECT_EQ(shirt.audioSource->clip, SoundPath::Instance()->ClothesSunGain);
        }
    }
}

TEST_F(ClothesDryingTest, WithNoSunLeftTheLoopStops) {
    ClothesControl& shirt = Dry({Sun("Big", 0, 2, {2, 2})});
    Frames(5);
    ASSERT_TRUE(shirt.isPlayingSunGain);
    auto* suns = SunManager::Instance();
    // Takes the sun off the manager's list without destroying its object, so the count has to
    // follow registration and not what is present in the scene.
    suns->RemoveSun(Get<SunBehavior>("Suns/Big").GetComponent<SunBehavior>());
    Frames(2);
    EXPECT_TRUE(suns->Suns.empty());
    EXPECT_EQ(shirt.LegacyNum, 0);
    EXPECT_FALSE(shirt.isPlayingSunGain);
    EXPECT_FALSE(shirt.audioSource->isPlaying());
}

TEST_F(ClothesDryingTest, MovementSoundsWaitWhileTheSunGainLoopPlays) {
    ClothesControl& shirt = Dry({Sun("Big", 0, 2, {2, 2})});
    ASSERT_TRUE(shirt.isPlayingSunGain);
    EXPECT_FALSE(shirt.hasPlayMoveEnd);  // idle, but the loop holds the end clip back
}

TEST_F(ClothesDryingTest, TheFrameThatPassesOneHundredCompletesOnceAndKeepsTheValue) {
    // 16 points × 3 per second at 1/60 s: 0.8 a frame, from 99.9 to 100.7.
    ClothesControl& shirt =
        Dry({Sun("Big", 0, 2, {2, 2})}, R"(, "checkPointSunGain": 3, "SunPercent": 99.1)");
    // Subscribing after Dry's frame misses nothing: 99.1 + 0.8 = 99.9 is still short of
    // completion.
    int completions = 0;
    shirt.OnComplete.Add([&] { ++completions; });
    ASSERT_NEAR(shirt.SunPercent, 99.9f, 1e-3f);
    EXPECT_FALSE(shirt.isComplete);
    Frames(1);
    EXPECT_TRUE(shirt.isComplete);
    // The overshoot is kept; the value is not clamped to 100.
    EXPECT_NEAR(shirt.SunPercent, 100.7f, 1e-3f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Log::Count("晒干了！"), 1);
    EXPECT_EQ(shirt.audioSource->clip, SoundPath::Instance()->ClothesComplete);
    // The completion clip plays on the same source as the sun-gain loop, so the loop flag must be
    // cleared or the clip would repeat.
    EXPECT_FALSE(shirt.audioSource->loop);
    EXPECT_TRUE(shirt.isPlayingSunGain);  // stays set: movement sounds stay quiet
    // Another second in this sun would add 48 if drying went on, so the unchanged value shows that
    // completion ends it.
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Log::Count("晒干了！"), 1);
    EXPECT_NEAR(shirt.SunPercent, 100.7f, 1e-3f);
}

TEST_F(ClothesDryingTest, CheckPointsFollowTheMovingPieceButNotItsTurn) {
    Load({InputSource(), SunRoot({}), Clothes("Shirt", 0, 2, "")});
    Frames(1);
    auto& shirt = Get<ClothesControl>("Shirt");
    // A copy, not a reference, because the frames below rewrite the points.
    const Vector2 first = shirt.checkPoints[0];
    shirt.transform().SetPosition({1, 2, 0});
    Frames(1);
    EXPECT_NEAR(shirt.checkPoints[0].x - first.x, 1, 1e-4f);
    EXPECT_NEAR(shirt.checkPoints[0].y, first.y, 1e-4f);
    // A grid that turned with the piece would swing this corner, at offset (-0.3, -0.3) from the
    // centre, to about 0.42 straight below or beside it; it must stay at (0.7, 1.7).
    shirt.transform().localRotation = 45;
    Frames(1);
    EXPECT_NEAR(shirt.checkPoints[0].x - first.x, 1, 1e-4f);
    EXPECT_NEAR(shirt.checkPoints[0].y, first.y, 1e-4f);
}

TEST_F(ClothesDryingTest, ThePieceNamedClothes2ReportsItsCountEveryFrame) {
    Dry({Sun("Big", 0, 2, {2, 2})}, "", "Clothes2");
    Frames(2);
    // Three reports: one from the frame inside Dry and two from the frames above.
    EXPECT_EQ(Log::Count("Clothes2 LegacyNum: 16"), 3);
    EXPECT_EQ(Log::Count("Clothes2 is Gaining Sun"), 3);
    // Equally lit but named differently, so the silence can only come from the name.
    Dry({Sun("Big", 0, 2, {2, 2})}, "", "Clothes1");
    EXPECT_EQ(Log::Count("Clothes1 LegacyNum"), 0);
}
