#pragma once
// LevelBegin: on a level's opening flowchart. Once the flowchart's "EndDialogue" variable
// is true it opens the level start window, plays the level-begin clip and starts the
// level music, once.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Flowchart;
}

class LevelBegin : public engine::Component {
public:
    /// The flowchart on the same object, taken when this wakes.
    engine::Ref<engine::Flowchart> FC;
    /// Index of the flowchart's "EndDialogue" variable, or -1 when it has none.
    int endDialogue = -1;

    void Awake() override;
    void Update() override;
};
