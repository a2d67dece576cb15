/*
 * Checks Easing::Evaluate over the whole Ease enum for fixed ends and continuity, then against
 * worked values, progress outside 0 to 1, and the optional overshoot argument.
 */
#include "Engine/Tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Relies on InOutBounce being the last enumerator and on values running from 0 without gaps; a
// curve added after it would go untested.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndJoinsItsEnds) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.f);
        EXPECT_EQ(Easing::Evaluate(ease, 1), 1.f);
        // No jump at either end (a wrong branch or sign shows up here); circular curves
        // are steep there, hence the very small steps.
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.f, 0.01f);
        EXPECT_NEAR(Easing::Evaluate(ease, 1 - 1e-6f), 1.f, 0.01f);
        // The in-out curves are continuous in the middle.
        EXPECT_NEAR(Easing::Evaluate(ease, 0.5f - 1e-6f), Easing::Evaluate(ease, 0.5f + 1e-6f),
                    0.01f);
    }
}

// OutQuad at 0.5 is 1 - 0.5² = 0.75. InBack mirrors OutBack: 1 - 1.0641 = -0.0641.
TEST(Ease, KnownValues) {
    const struct {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},      {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::OutBack, 0.75f, 1.0641f},
        {Ease::InBack, 0.25f, -0.0641f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutQuad, 0.25f, 0.125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-4f);
    }
}

TEST(Ease, ProgressOutsideTheRangeIsHeldToIt) {
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, -0.5f), 0.f);
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, 1.5f), 1.f);
    // NaN fails every ordered comparison, so a plain range check could let it through; it has to
    // count as 0.
    EXPECT_EQ(Easing::Evaluate(Ease::OutQuad, std::nanf("")), 0.f);
}

TEST(Ease, OvershootShapesTheBackCurve) {
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.75f, 3.f), Easing::Evaluate(Ease::OutBack, 0.75f));
    // With no overshoot the back curve reduces to 1 + (t - 1)³, which is OutCubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.75f, 0.f),
                Easing::Evaluate(Ease::OutCubic, 0.75f), 1e-6f);
}

}  // namespace
}  // namespace engine
