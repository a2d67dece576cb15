#pragma once
// BlockEvent: a diagnostic watcher of one named block of the flowchart on its object. It
// logs the block's state every frame while the block is awaited or running, and "结束了"
// once it has stopped, then disables itself.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Flowchart;
}

class BlockEvent : public engine::Component {
public:
    /// The flowchart on the same object, taken when this wakes.
    engine::Ref<engine::Flowchart> flowchart;
    /// Name of the block watched.
    std::string lastBlockName = "End";

    void Awake() override;
    void Update() override;

private:
    friend struct BlockEventReflection;
    int lastBlock = -1;  // index of the watched block, or -1
    bool hasBegin = false;
};
