/*
 * Checks 2D and 3D vectors with one tolerance applied to each component separately, not to the
 * distance between them. Both overloads put the calling line into a trace that lasts as long as
 * the checks.
 */
#pragma once
// Vectors compared component by component within a tolerance. A failure names the
// caller's line and shows both vectors.

#include <gtest/gtest.h>

#include <source_location>

#include "Engine/Core/Math.h"

namespace testing_support {

// Leave the last argument out: a default of current() is evaluated where the function is called,
// which yields the caller's line.
inline void ExpectNear(engine::Vector2 got, engine::Vector2 want, float tol = 1e-3f,
                       std::source_location at = std::source_location::current()) {
    ::testing::ScopedTrace trace(at.file_name(), static_cast<int>(at.line()), "ExpectNear");
    EXPECT_NEAR(got.x, want.x, tol) << "got (" << got.x << ", " << got.y << ")";
    EXPECT_NEAR(got.y, want.y, tol) << "got (" << got.x << ", " << got.y << ")";
}

inline void ExpectNear(engine::Vector3 got, engine::Vector3 want, float tol = 1e-3f,
                       std::source_location at = std::source_location::current()) {
    ::testing::ScopedTrace trace(at.file_name(), static_cast<int>(at.line()), "ExpectNear");
    // EXPECT does not stop at a failure, so every component that is off gets reported.
    EXPECT_NEAR(got.x, want.x, tol) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
    EXPECT_NEAR(got.y, want.y, tol) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
    EXPECT_NEAR(got.z, want.z, tol) << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

}  // namespace testing_support
