#pragma once
// The value a tween drives, behind one small interface so the tween service needs to know
// nothing about value types. Tween::To builds these; see Tween.h.

#include <type_traits>
#include <utility>

#include "Engine/Core/Math.h"

namespace engine::detail {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    /// Reads the start value (when the tween starts, after its delay).
    virtual void Begin() = 0;
    /// Writes the value at eased fraction `eased` (may leave [0, 1] for back curves).
    virtual void Apply(float eased) = 0;
    /// Writes the end value exactly.
    virtual void Finish() = 0;
};

template <class T>
constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> ||
                            std::is_same_v<T, Vector3> || std::is_same_v<T, Color>;

inline float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
inline Color Interpolate(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

template <class T, class Get, class Set>
class ValueTrack final : public TweenTrack {
public:
    ValueTrack(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Begin() override { start_ = static_cast<T>(get_()); }
    void Apply(float eased) override { set_(Interpolate(start_, end_, eased)); }
    void Finish() override { set_(end_); }

private:
    Get get_;
    Set set_;
    T start_{};
    T end_;
};

}  // namespace engine::detail
