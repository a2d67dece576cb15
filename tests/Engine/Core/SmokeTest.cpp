/*
 * Builds a bare runtime and runs one 60 fps frame.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"

TEST(Smoke, RuntimeRuns) {
    engine::Runtime rt;
    rt.Frame(1.f / 60);
}
