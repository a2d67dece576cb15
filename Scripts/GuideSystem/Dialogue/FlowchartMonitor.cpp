/*
 * Reacts to one exact message by finding the dialogue panel by name and deactivating it; other
 * messages are dropped before any lookup.
 */
#include "Scripts/GuideSystem/Dialogue/FlowchartMonitor.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"

void FlowchartMonitor::OnMessageReceived(const std::string& message) {
    if (message != "FlowchartFinished") return;
    engine::Log::Info("Flowchart 执行结束，关闭 UIDialogue");
    // Looked up when the message arrives, so the panel need not exist when this component is
    // created. A failed lookup is logged and nothing else changes.
    UIDialogue = engine::GameObject::Find("UIDialogue");
    if (engine::GameObject* panel = UIDialogue.Get())
        panel->SetActive(false);
    else
        engine::Log::Error("未找到名为 UIDialogue 的对象！");
}

struct FlowchartMonitorReflection {
    static void Register(engine::TypeBuilder<FlowchartMonitor>& type) {
        type.Base<engine::Component>()
            .State("UIDialogue", &FlowchartMonitor::UIDialogue)
            .Method("OnMessageReceived", &FlowchartMonitor::OnMessageReceived);
    }
};

ENGINE_REFLECT(FlowchartMonitor) {
    FlowchartMonitorReflection::Register(type);
}
