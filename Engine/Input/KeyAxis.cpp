#include "Engine/Input/KeyAxis.h"

#include "Engine/Core/Math.h"

namespace engine {

void KeyAxis::Step(bool negativeHeld, bool positiveHeld, float seconds) {
    raw_ = (positiveHeld ? 1.f : 0.f) - (negativeHeld ? 1.f : 0.f);
    if (seconds < 0) seconds = 0;
    if (raw_ != 0) {
        // Pressing the other side starts from the middle instead of crawling back.
        if (settings_.snap && value_ != 0 && Mathf::Sign(value_) != Mathf::Sign(raw_)) value_ = 0;
        value_ = Mathf::MoveTowards(value_, raw_, settings_.sensitivity * seconds);
    } else {
        value_ = Mathf::MoveTowards(value_, 0.f, settings_.gravity * seconds);
    }
}

}  // namespace engine
