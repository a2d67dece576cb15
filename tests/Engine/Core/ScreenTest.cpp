/*
 * Checks that every new runtime starts with a 1920 by 1080 screen whatever size the last one was
 * given, and that a zero or negative size is refused, logged and leaves the current size alone.
 */
#include "Engine/Core/Screen.h"

#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

namespace engine {
namespace {

TEST(Screen, DefaultsToFullHdAndBelongsToTheRuntime) {
    {
        Runtime rt;
        EXPECT_EQ(Screen::width(), 1920);
        EXPECT_EQ(Screen::height(), 1080);
        EXPECT_TRUE(Screen::SetSize(1280, 720));
        EXPECT_EQ(Screen::width(), 1280);
        EXPECT_EQ(Screen::height(), 720);
    }
    Runtime next;
    EXPECT_EQ(Screen::width(), 1920);
}

TEST(Screen, RefusesEmptySizes) {
    Log::Clear();
    Runtime rt;
    EXPECT_FALSE(Screen::SetSize(0, 720));
    EXPECT_FALSE(Screen::SetSize(1280, -1));
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Log::Count("Screen: refused size"), 2);
}

}  // namespace
}  // namespace engine
