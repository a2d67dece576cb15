// Engine services made while a frame phase runs (tween and input services are made on
// first use, often from inside another service) must not make others run twice.

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Service.h"

namespace engine {
namespace {

struct EarlyService : Service {
    int Order() const override { return -5; }
    int begins = 0;
    void OnFrameBegin() override { ++begins; }
};

struct LateService : Service {
    int Order() const override { return 10; }
    int begins = 0;
    void OnFrameBegin() override {
        ++begins;
        Runtime::Get().GetService<EarlyService>();  // sorts before this one
    }
};

TEST(ServiceOrder, ServiceMadeDuringAPhaseShiftsNoOtherAndStartsNextPhase) {
    Runtime rt;
    LateService& late = rt.GetService<LateService>();
    rt.Frame(1.f / 60);
    EXPECT_EQ(late.begins, 1);
    EarlyService* early = rt.FindService<EarlyService>();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->begins, 0);
    rt.Frame(1.f / 60);
    EXPECT_EQ(late.begins, 2);
    EXPECT_EQ(early->begins, 1);
}

}  // namespace
}  // namespace engine
