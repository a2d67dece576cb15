#pragma once
// A fresh runtime per test, stepped by hand at 60 frames a second.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Support/Probe.h"
#include "Support/SceneLookup.h"

namespace testing_support {

class EngineTest : public ::testing::Test, public SceneLookup {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        Journal().clear();
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override { runtime.reset(); }

    /// Runs `n` frames of 1/60 s.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) runtime->Frame(1.f / 60.f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }
    /// Builds a scene from JSON text and makes it the active scene. Fails the test on error.
    engine::Scene& LoadSceneText(const std::string& text, const std::string& name = "Test");

    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace testing_support
