// Tweens over real frames of a runtime.

#include "Engine/Tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenSystem.h"

namespace engine {
namespace {

// A component for tweens to be tied to, so that destroying its object can end them. It counts
// writes per holder.
struct Holder : Component {
    float value = 0;
    int writes = 0;
};

class TweenTest : public ::testing::Test {
protected:
    // Some tests assert on the whole log, so lines left by an earlier test must not remain.
    void SetUp() override { Log::Clear(); }
    void Frames(int n, float seconds = 0.1f) {
        for (int i = 0; i < n; ++i) rt.Frame(seconds);
    }
    // A float tween of `value`, counting writes.
    TweenHandle TweenValue(float end, float duration) {
        // The getter supplies the start value and the setter receives each step, so writes equals
        // the number of steps taken.
        return Tween::To([this] { return value; },
                         [this](float v) {
                             value = v;
                             ++writes;
                         },
                         end, duration);
    }

    // Tween::To needs a running runtime; without one the tween is dropped, as the last test shows.
    Runtime rt;
    float value = 0;
    int writes = 0;
};

TEST_F(TweenTest, LinearTweenStepsWithGameTimeAndEndsOnItsEndValue) {
    int completions = 0;
    TweenValue(1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Each 0.1 s frame is a fifth of the 0.5 s duration.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.f};
    for (float e : expected) {
        Frames(1);
        EXPECT_NEAR(value, e, 1e-5f);
    }
    // Exact, unlike the steps above: the last step must land on the end value itself, without
    // rounding error.
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completions, 1);
    Frames(3);
    EXPECT_EQ(completions, 1);
    // Five frames give five writes: none when the tween is created and none after it completes.
    EXPECT_EQ(writes, 5);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    TweenValue(1, 1.f);
    Frames(5);
    // Half the duration has passed, and OutQuad gives 1 - 0.5² = 0.75 there.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, EndValuesAreExactForEveryTypeAndEase) {
    const Ease eases[] = {Ease::Linear,  Ease::OutQuad,    Ease::InOutSine,
                          Ease::OutBack, Ease::OutElastic, Ease::InOutBounce};
    for (Ease ease : eases) {
        SCOPED_TRACE(static_cast<int>(ease));
        float f = 0.1f;
        Vector2 v2{-3.3f, 7.7f};
        Vector3 v3{1, 2, 3};
        Color c{0.2f, 0.4f, 0.6f, 0.8f};
        // 0.37 s is 22.2 frames, so the tween ends partway through the 23rd and its last step must
        // be cut to the end.
        const float d = 0.37f;  // not a whole number of 1/60 s frames
        Tween::To([&] { return f; }, [&](float x) { f = x; }, 0.7f, d).SetEase(ease);
        Tween::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{0.3f, -1.9f}, d)
            .SetEase(ease);
        Tween::To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3{-0.1f, 0.7f, 9.3f}, d)
            .SetEase(ease);
        Tween::To([&] { return c; }, [&](Color x) { c = x; }, Color{0.9f, 0.1f, 0.3f, 0.f}, d)
            .SetEase(ease);
        // 30 frames are 0.5 s, longer than the tweens, so all four finish before the locals they
        // capture by reference go out of scope.
        Frames(30, 1.f / 60);
        EXPECT_EQ(f, 0.7f);
        EXPECT_EQ(v2, (Vector2{0.3f, -1.9f}));
        EXPECT_EQ(v3, (Vector3{-0.1f, 0.7f, 9.3f}));
        EXPECT_EQ(c, (Color{0.9f, 0.1f, 0.3f, 0.f}));
    }
    // Completed tweens leave the system, so none of the 24 is still counted.
    EXPECT_EQ(rt.GetService<TweenSystem>().ActiveCount(), 0);
}

TEST_F(TweenTest, OutBackOvershootsTheEndOnTheWayThenSettlesOnIt) {
    value = 1;
    TweenValue(2, 0.6f).SetEase(Ease::OutBack);
    float highest = 0;
    // 36 frames of 1/60 s cover the full 0.6 s.
    for (int i = 0; i < 36; ++i) {
        Frames(1, 1.f / 60);
        highest = std::max(highest, value);
    }
    EXPECT_GT(highest, 2.05f);  // about 10 % of the distance past the end
    EXPECT_EQ(value, 2.f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
    float real = 0;
    TweenValue(1, 0.5f).SetEase(Ease::Linear);
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.f, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Frames(1);
    Time::SetTimeScale(0);
    Frames(10);
    // Only the frame before the freeze counted: 0.1 s of 0.5 s. The real-time tween used the
    // frozen frames and finished.
    EXPECT_NEAR(value, 0.2f, 1e-5f);
    EXPECT_EQ(real, 1.f);
    Time::SetTimeScale(1);
    Frames(4);
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTest, HalfTimeScaleHalvesTheSpeed) {
    Time::SetTimeScale(0.5f);
    TweenValue(1, 0.5f).SetEase(Ease::Linear);
    // Five frames of 0.1 s at half scale are 0.25 s of game time, half of the duration.
    Frames(5);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    TweenValue(1, 0.2f).SetEase(Ease::Linear).SetDelay(0.25f);
    // 0.2 s is still inside the 0.25 s delay, so the setter must not have run yet.
    Frames(2);
    EXPECT_EQ(writes, 0);
    value = 0.5f;  // changed during the delay: the tween starts from here
    Frames(1);
    // At 0.3 s the tween is 0.05 s into its 0.2 s, a quarter of the way from 0.5 to 1: 0.5 + 0.25
    // * 0.5 = 0.625.
    EXPECT_NEAR(value, 0.625f, 1e-5f);  // the time past the delay counts
    Frames(1);
    EXPECT_NEAR(value, 0.875f, 1e-5f);
    Frames(1);
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTest, KillWithoutCompletionLeavesTheValueAndRunsNothing) {
    int completions = 0;
    TweenHandle h = TweenValue(1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(2);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    Frames(5);
    EXPECT_NEAR(value, 0.4f, 1e-5f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndCompletesOnce) {
    int completions = 0;
    TweenHandle h = TweenValue(1, 0.5f).OnComplete([&] { ++completions; });
    Frames(1);
    h.Kill(true);
    // Checked before another frame runs: Kill(true) writes the end value and calls OnComplete
    // within the call itself.
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completions, 1);
    // The tween has already ended, so killing it again through the old handle must not complete it
    // twice.
    h.Kill(true);
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextFrame) {
    int completions = 0;
    TweenValue(3, 0).OnComplete([&] { ++completions; });
    // Even with no duration, creating the tween writes nothing; the value and the completion both
    // come with the next frame.
    EXPECT_EQ(value, 0.f);
    Frames(1);
    EXPECT_EQ(value, 3.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject& g = GameObject::Create("Panel");
    GameObject& child = GameObject::Create("Label", &g.transform());
    Holder& self = g.AddComponent<Holder>();
    Holder& inner = child.AddComponent<Holder>();
    int completions = 0;
    Ref<Holder> selfRef(&self), innerRef(&inner);
    // Passing the component first ties the tween to its lifetime. The lambdas hold their own Ref
    // copies and dereference them unchecked, so the tween must stop before calling them on a dead
    // component.
    for (Ref<Holder> r : {selfRef, innerRef})
        Tween::To(
            *r, [r] { return r->value; },
            [r](float v) {
                r->value = v;
                ++r->writes;
            },
            1.f, 0.5f)
            .OnComplete([&] { ++completions; });
    Frames(2);
    EXPECT_EQ(self.writes, 2);
    EXPECT_EQ(inner.writes, 2);

    Destroy(g);  // the child goes with it
    Frames(10);
    EXPECT_FALSE(selfRef);
    EXPECT_FALSE(innerRef);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(rt.GetService<TweenSystem>().ActiveCount(), 0);
    // An empty log shows that the tweens ended without any error being reported.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(TweenTest, FloatOfAnOwnerThatIsGoneDoesNothing) {
    GameObject& g = GameObject::Create("Material holder");
    Holder& h = g.AddComponent<Holder>();
    // Taken while the component is alive, then left empty by the destruction, which is the state
    // Float has to recognise.
    Ref<Holder> ref(&h);
    Destroy(g);
    Frames(1);
    TweenHandle t = Tween::Float(
        ref, [ref] { return ref->value; }, [ref](float v) { ref->value = v; }, 1.f, 0.5f);
    EXPECT_FALSE(t.IsActive());
    // Chaining on an inactive handle is allowed and has no effect: even Kill(true) must not reach
    // the callback.
    t.SetEase(Ease::OutBack).OnComplete([] { FAIL(); }).Kill(true);
}

TEST_F(TweenTest, FloatTiedToAComponentWritesItUntilTheEnd) {
    GameObject& g = GameObject::Create("Background");
    Holder& h = g.AddComponent<Holder>();
    h.value = 1;
    Ref<Holder> ref(&h);
    bool done = false;
    Tween::Float(
        ref, [ref] { return ref->value; }, [ref](float v) { ref->value = v; }, -1.f, 0.5f)
        .OnComplete([&] { done = true; });
    Frames(5);
    EXPECT_EQ(h.value, -1.f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, SecondTweenOfTheSameValueStartsFromWhereTheFirstGotAndBothComplete) {
    value = 1;
    int completions = 0;
    TweenValue(-1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(1);
    // A fifth of the way from 1 to -1: 1 - 0.2 * 2 = 0.6.
    EXPECT_NEAR(value, 0.6f, 1e-5f);
    TweenValue(-1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // The first tween has 0.4 s left and ends on the fourth of these frames, the second on the
    // fifth. Neither replaces the other.
    Frames(5);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(value, -1.f);
}

TEST_F(TweenTest, OnCompleteMayChainAnotherTween) {
    std::vector<float> ends;
    TweenValue(1, 0.1f).OnComplete([&] {
        // The end value is written before OnComplete runs, so the callback already sees 1.
        ends.push_back(value);
        TweenValue(2, 0.1f).OnComplete([&] { ends.push_back(value); });
    });
    Frames(1);
    EXPECT_EQ(ends, std::vector<float>{1.f});
    // The chained tween was made during the previous frame and takes its first step, here also its
    // last, in this one.
    Frames(1);
    EXPECT_EQ(ends, (std::vector<float>{1.f, 2.f}));
}

TEST_F(TweenTest, ThrowingSetterIsLoggedOnceAndEndsOnlyThatTween) {
    int completions = 0;
    Tween::To([] { return 0.f; }, [](float) { throw std::runtime_error("no material"); }, 1.f, 0.5f)
        .OnComplete([&] { ++completions; });
    TweenValue(1, 0.5f);
    Frames(10);
    // One line after ten frames means that the tween was removed at its first exception rather
    // than retried every frame.
    EXPECT_EQ(Log::Count("Exception in tween: no material"), 1);
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(value, 1.f);
}

// A tween started in Update counts time from the next frame, like a wait started there,
// so a half-second tween and a half-second wait end in the same frame.
struct Starter : Component {
    float value = 0;
    // -1 means not finished yet.
    int64_t tweenDone = -1, waitDone = -1;
    void Start() override {
        Ref<Starter> self(this);
        Tween::To(
            *this, [self] { return self->value; }, [self](float v) { self->value = v; }, 1.f, 0.5f)
            .OnComplete([self] { self->tweenDone = Time::frameCount(); });
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await WaitForSeconds{0.5f};
        waitDone = Time::frameCount();
    }
};

TEST_F(TweenTest, TweenStartedInAFrameEndsWithAWaitStartedThere) {
    Starter& s = GameObject::Create("Starter").AddComponent<Starter>();
    Frames(1, 1.f / 60);
    EXPECT_EQ(s.value, 0.f);  // not advanced in the frame it was made
    Frames(40, 1.f / 60);
    // Start runs in frame 1 and 0.5 s is 30 frames of 1/60 s, hence frame 31. Fixing the number
    // also rules out both fields still being -1.
    EXPECT_EQ(s.tweenDone, 31);
    EXPECT_EQ(s.waitDone, s.tweenDone);
}

// Uses no fixture, so no Runtime exists here. The caller still gets a handle it can chain on, but
// Kill(true) writes nothing.
TEST(TweenWithoutRuntime, IsDroppedWithALogLine) {
    Log::Clear();
    float v = 0;
    TweenHandle h = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
    EXPECT_FALSE(h.IsActive());
    h.SetEase(Ease::Linear).Kill(true);
    EXPECT_EQ(v, 0.f);
    EXPECT_EQ(Log::Count("Tween: no game is running"), 1);
}

}  // namespace
}  // namespace engine
