/*
 * Resolves a block name to an index once in Awake, then polls that block every frame while
 * enabled. `hasBegin` tells a block that has yet to start from one that has stopped, since both
 * read as not executing.
 */
#include "Scripts/GuideSystem/Dialogue/BlockEvent.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Story/Flowchart.h"

void BlockEvent::Awake() {
    flowchart = gameObject().GetComponent<engine::Flowchart>();
    lastBlock = -1;
    if (engine::Flowchart* fc = flowchart.Get())
        for (size_t i = 0; i < fc->blocks.size(); ++i)
            if (fc->blocks[i].name == lastBlockName) {
                // The first block of that name wins; later duplicates are ignored.
                lastBlock = static_cast<int>(i);
                break;
            }
    if (lastBlock < 0) engine::Log::Error("找不到 Block: " + lastBlockName);
}

void BlockEvent::Update() {
    engine::Flowchart* fc = flowchart.Get();
    // The index is checked against the present size on each frame, so a list that has become
    // shorter is not read past its end.
    if (!fc || lastBlock < 0 || lastBlock >= static_cast<int>(fc->blocks.size())) return;
    const engine::StoryBlock& block = fc->blocks[lastBlock];
    // If `executing` reads false, true, true, false over four frames, the second sets `hasBegin`
    // and the fourth disables the component.
    if (!hasBegin && block.executing) hasBegin = true;
    if (hasBegin && !block.executing) {
        engine::Log::Info("结束了");
        SetEnabled(false);
    }
    // Disabling does not leave the method, so the state is logged on the finishing frame as well.
    engine::Log::Info(std::string("IsSelecet:") + (block.selected ? "True" : "False"));
    engine::Log::Info(std::string("IsExecuting:") + (block.executing ? "True" : "False"));
    engine::Log::Info(std::to_string(block.previousActiveCommandIndex));
}

struct BlockEventReflection {
    static void Register(engine::TypeBuilder<BlockEvent>& type) {
        type.Base<engine::Component>()
            .Field("flowchart", &BlockEvent::flowchart)
            .Field("lastBlockName", &BlockEvent::lastBlockName)
            .State("lastBlock", &BlockEvent::lastBlock)
            .State("hasBegin", &BlockEvent::hasBegin);
    }
};

ENGINE_REFLECT(BlockEvent) {
    BlockEventReflection::Register(type);
}
