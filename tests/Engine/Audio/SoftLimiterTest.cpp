#include "Engine/Audio/SoftLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace engine {
namespace {

std::vector<float> Sine(float amplitude, float hertz, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const float s =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * i / 48000.0));
        out[2 * i] = s;
        out[2 * i + 1] = -s;
    }
    return out;
}

TEST(SoftLimiter, QuietSignalsPassUntouched) {
    std::vector<float> signal = Sine(0.79f, 440.0f, 4800);
    const std::vector<float> original = signal;
    SoftLimiter limiter;
    limiter.Process(signal.data(), 4800);
    EXPECT_EQ(signal, original);
}

TEST(SoftLimiter, CurveIsSmoothAtTheKneeAndStaysBelowFullScale) {
    const float k = SoftLimiter::kKneeStart;
    EXPECT_FLOAT_EQ(SoftLimiter::Curve(k), k);
    const float h = 1e-3f;
    const float slope = (SoftLimiter::Curve(k + h) - SoftLimiter::Curve(k)) / h;
    EXPECT_NEAR(slope, 1.0f, 0.01f);
    float previous = 0.0f;
    for (float peak : {0.9f, 1.0f, 2.0f, 10.0f, 1000.0f}) {
        const float out = SoftLimiter::Curve(peak);
        EXPECT_LE(out, 1.0f) << peak;
        EXPECT_GE(out, previous) << peak;  // louder in, never quieter out
        previous = out;
    }
}

// Loud noise bursts and sums far past full scale come out inside [-1, 1] with the sign of
// the input: nothing wraps around.
TEST(SoftLimiter, NeverExceedsFullScaleOrWraps) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> level(-40.0f, 40.0f);
    std::vector<float> signal(48000 * 2);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] = (i / 4800) % 2 == 0 ? level(rng) : level(rng) * 0.01f;
    }
    std::vector<float> input = signal;
    SoftLimiter limiter;
    limiter.Process(signal.data(), 48000);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        ASSERT_LE(std::fabs(signal[i]), 1.0f) << i;
        if (input[i] != 0.0f && signal[i] != 0.0f) {
            ASSERT_EQ(std::signbit(signal[i]), std::signbit(input[i])) << i;
        }
    }
}

// A sine eight times too loud is turned down as a whole, not squared off: once its first
// peak has set the level (the attack), from one frame to the next the output moves no more
// than a full-scale sine of the same pitch can.
TEST(SoftLimiter, LoudSineIsTurnedDownWithoutCrackle) {
    const float hertz = 1000.0f;
    std::vector<float> signal = Sine(8.0f, hertz, 9600);
    SoftLimiter limiter;
    limiter.Process(signal.data(), 9600);
    const float maxStep = 2 * std::numbers::pi_v<float> * hertz / 48000.0f * 1.01f;
    for (int i = 48; i < 9600; ++i) {
        ASSERT_LE(std::fabs(signal[2 * i] - signal[2 * i - 2]), maxStep) << i;
    }
    float peak = 0.0f;
    for (int i = 4800; i < 9600; ++i) peak = std::max(peak, std::fabs(signal[2 * i]));
    EXPECT_GT(peak, 0.9f);  // still loud
    EXPECT_LE(peak, 1.0f);
}

TEST(SoftLimiter, NotFiniteSamplesBecomeSilence) {
    std::vector<float> signal = {NAN, 0.5f, INFINITY, -INFINITY, 0.25f, 0.25f};
    SoftLimiter limiter;
    limiter.Process(signal.data(), 3);
    EXPECT_EQ(signal[0], 0.0f);
    EXPECT_EQ(signal[2], 0.0f);
    EXPECT_EQ(signal[3], 0.0f);
    EXPECT_FLOAT_EQ(signal[1], 0.5f);
    EXPECT_FLOAT_EQ(signal[4], 0.25f);  // the limiter was not thrown off by them
}

}  // namespace
}  // namespace engine
