#pragma once
// SliderKeys: desktop keys that move a slider on the same object by a step, as if the
// player had dragged it (the slider's onValueChanged fires). Like KeyShortcut, the keys
// only act while a finger could reach the slider: a window over it, a canvas group that
// locks it or the slider's own flag keep it still.
//
//   {"type": "SliderKeys", "decreaseKey": "Left", "increaseKey": "Right", "step": 10}

#include <string>

#include "Engine/Core/Component.h"

namespace engine {

class SliderKeys : public Component {
public:
    /// SDL key names; empty does nothing.
    std::string decreaseKey;
    std::string increaseKey;
    /// How far one press moves the value, in the slider's own units.
    float step = 10.f;

    void Update() override;
};

}  // namespace engine
