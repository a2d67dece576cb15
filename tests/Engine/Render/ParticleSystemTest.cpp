/*
 * Runs particle systems through simulated time and checks how many particles live, where they are,
 * and whether the system is playing or emitting. Make builds each system with its settings in
 * place before it wakes; the tests then advance the clock with the fixture's Seconds and read the
 * state back.
 */
#include "Engine/Render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    ParticleSystem& Make(std::function<void(ParticleSystem&)> setup) {
        GameObject& g = GameObject::Create("Sparks");
        g.SetActive(false);  // settings first, then Awake
        auto& ps = g.AddComponent<ParticleSystem>();
        setup(ps);
        g.SetActive(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndForgetsExpiredParticles) {
    auto& ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 30;
        p.startLifetime = 0.5f;
        p.startSpeed = 0;
    });
    Seconds(0.4f);
    // 30 a second for 0.4 s is 12, and none has reached its 0.5 s lifetime yet. The slack of one
    // covers where the frames fall.
    EXPECT_NEAR(ps.particleCount(), 12, 1);
    Seconds(1.f);  // steady state: rate x lifetime
    EXPECT_NEAR(ps.particleCount(), 15, 1);
    ps.Stop();
    EXPECT_TRUE(ps.isPlaying());  // the living ones still fly
    EXPECT_FALSE(ps.isEmitting());
    // Longer than the 0.5 s lifetime, so even a particle born just before Stop is gone, and only
    // then does isPlaying turn false.
    Seconds(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    Seconds(0.2f);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionOffStopsNewParticlesOnly) {
    auto& ps = Make([](ParticleSystem& p) { p.rateOverTime = 60; });
    Seconds(0.5f);
    int before = ps.particleCount();
    ps.emissionEnabled = false;
    Seconds(0.5f);
    // Equal counts also need a default lifetime of about a second or more, or the first particles
    // would expire here.
    EXPECT_EQ(ps.particleCount(), before);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, BurstsLoopWithTheCycleAndRespectTheCap) {
    auto& ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 0;
        p.duration = 1;
        p.startLifetime = 10;
        // Time and count, listed out of time order on purpose. At 0.2 s only the 3 have fired, at
        // 0.7 s 3 + 5 = 8, at 1.7 s 16; at 2.7 s it would be 24, but the cap holds it at 18. The
        // 10 s lifetime keeps expiry out of the sums.
        p.bursts = {{0.5f, 5}, {0, 3}};
        p.maxParticles = 100;
    });
    Seconds(0.2f);
    EXPECT_EQ(ps.particleCount(), 3);
    Seconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 8);
    Seconds(1.f);  // the next cycle fires both again
    EXPECT_EQ(ps.particleCount(), 16);
    ps.maxParticles = 18;
    Seconds(1.f);
    EXPECT_EQ(ps.particleCount(), 18);
}

TEST_F(ParticleSystemTest, NonLoopingStopsAfterItsDuration) {
    auto& ps = Make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.rateOverTime = 20;
        p.startLifetime = 0.25f;
    });
    Seconds(0.3f);
    EXPECT_TRUE(ps.isEmitting());
    Seconds(1.f);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, MovesWithGravityAndStandsStillWhilePaused) {
    auto& ps = Make([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.startSpeed = 2;
        p.emitAngle = 0;
        p.spreadAngle = 0;
        p.gravity = {0, -10};
        p.startLifetime = 5;
    });
    ps.Emit(1);
    Seconds(0.5f);
    const auto& p = ps.particles().at(0);
    // Angle 0 points along +x: 2 x 0.5 s = 1. Falling gives y about -10 x 0.5² / 2 = -1.25.
    EXPECT_NEAR(p.position.x, 1.f, 0.05f);
    EXPECT_LT(p.position.y, -1.f);
    Vector2 at = p.position;
    Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_EQ(ps.particles().at(0).position, at);
    Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [&](uint64_t seed) {
        auto& ps = Make([](ParticleSystem& p) {
            p.startSpeed = 1;
            p.startSpeedMax = 5;
            p.spreadAngle = 60;
        });
        // Seeded before any frame runs, so the speeds and angles drawn in the half second follow
        // from the seed.
        ps.SetSeed(seed);
        Seconds(0.5f);
        std::vector<Vector2> out;
        for (const auto& q : ps.particles()) out.push_back(q.position);
        Destroy(ps.gameObject());
        Frames(1);
        return out;
    };
    auto a = run(7), b = run(7), c = run(8);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
