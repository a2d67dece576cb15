// A sun's wake-up: its turn, its visibility and its light area.
#include "Scripts/Model/Interact/SunBehavior.h"

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Support/GameplayFixture.h"

using namespace engine;
using namespace testing_support;

TEST_F(GameplayTest, SunTurnsByItsRotationAndTestsPointsInTheTurnedArea) {
    // A long thin light 4 x 0.5 turned by the default -30 degrees.
    Load({R"({"name": "Sun", "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [4, 0.5]},
        {"type": "SunBehavior"}]})"});
    auto& sun = Get<SunBehavior>("Sun");
    EXPECT_FLOAT_EQ(sun.transform().rotation(), -30);
    const float c = std::cos(-30 * Mathf::Deg2Rad), s = std::sin(-30 * Mathf::Deg2Rad);
    EXPECT_TRUE(sun.OverlapPoint({1.8f * c, 1.8f * s}));  // along the turned long side
    EXPECT_FALSE(sun.OverlapPoint({1.8f, 0}));
}

TEST_F(GameplayTest, SunWithoutAColliderLightsNothingWithOneLine) {
    Load({R"({"name": "Sun", "components": [{"type": "SunBehavior"}]})"});
    auto& sun = Get<SunBehavior>("Sun");
    EXPECT_FALSE(sun.OverlapPoint({0, 0}));
    EXPECT_EQ(Log::Count("SunBehavior 'Sun': no 2D collider"), 1);
}
