#pragma once
// FlowchartMonitor: hears messages from a story flowchart; "FlowchartFinished" hides the
// dialogue panel (the object named "UIDialogue").

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

class FlowchartMonitor : public engine::Component {
public:
    /// Called by a flowchart's SendMessage; reacts to "FlowchartFinished" only.
    void OnMessageReceived(const std::string& message);

private:
    friend struct FlowchartMonitorReflection;
    engine::Ref<engine::GameObject> UIDialogue;
};
