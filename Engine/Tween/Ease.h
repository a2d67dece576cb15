#pragma once
// Easing curves for tweens: each maps progress t in [0, 1] to an eased fraction, 0 at the
// start and exactly 1 at the end. Back and elastic curves leave [0, 1] on the way.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  ///< the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,  ///< overshoots the end value, then settles on it
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
/// How far back curves swing past their ends by default (about 10 %).
constexpr float kDefaultOvershoot = 1.70158f;

/// The eased fraction at progress `t` (held to [0, 1]). `overshoot` shapes the back curves.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
}  // namespace Easing

}  // namespace engine
