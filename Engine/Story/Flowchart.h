#pragma once
// Story flowcharts: named blocks of commands run as routines, boolean variables by name,
// lines of dialogue in a say dialog, and messages to named objects.
//
// In a scene:
//   {"type": "Flowchart", "sayDialog": "Canvas/UIDialogue",
//    "variables": [{"name": "EndDialogue", "value": false}],
//    "blocks": [{"name": "Start", "runOnStart": true, "commands": [
//        {"cmd": "Say", "character": "小绿", "text": "太阳出来啦！"},
//        {"cmd": "Wait", "seconds": 0.5},
//        {"cmd": "Call", "block": "End"}]},
//      {"name": "End", "commands": [
//        {"cmd": "SetBool", "variable": "EndDialogue", "value": true},
//        {"cmd": "SendMessage", "target": "Monitor", "message": "FlowchartFinished"}]}]}

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"

namespace engine {

/// What shows a line of dialogue. The UI's say dialog implements it; a flowchart waits
/// until the player has read the line (tapped).
class SayDialogBase : public Component {
public:
    /// Shows `text` spoken by `character` (may be empty) and waits for the player.
    virtual void SayLine(const std::string& character, const std::string& text) = 0;
    /// True while the shown line waits for the player's tap.
    virtual bool IsWaitingForPlayer() const = 0;
};

struct StoryCommand {
    enum class Kind { Say, SetBool, Wait, Call, SendMessage };
    Kind kind = Kind::Wait;
    std::string character;  // Say
    std::string text;       // Say
    std::string variable;   // SetBool
    bool value = false;     // SetBool
    float seconds = 0;      // Wait
    std::string block;      // Call
    std::string target;     // SendMessage: object name or path
    std::string message;    // SendMessage
    /// One line naming the command, for the log.
    std::string Describe() const;
};

struct StoryBlock {
    std::string name;
    bool runOnStart = false;
    std::vector<StoryCommand> commands;
    // Run state.
    bool executing = false;
    bool selected = false;
    int activeCommandIndex = -1;
    int previousActiveCommandIndex = -1;
};

struct StoryVariable {
    std::string name;
    bool value = false;
};

class Flowchart : public Component {
public:
    Ref<SayDialogBase> sayDialog;
    std::vector<StoryVariable> variables;
    std::vector<StoryBlock> blocks;

    /// The block with this name, or null.
    StoryBlock* FindBlock(const std::string& name);
    /// The boolean variable with this name, or null.
    StoryVariable* FindBooleanVariable(const std::string& name);
    bool GetBooleanVariable(const std::string& name) const;
    void SetBooleanVariable(const std::string& name, bool value);
    /// Starts a block by name (one log line when there is none). A block already executing
    /// is not started again.
    bool ExecuteBlock(const std::string& name);
    bool HasExecutingBlocks() const;
    void StopAllBlocks();

    void Start() override;

private:
    Routine RunBlock(size_t index);
    Routine RunCommand(size_t blockIndex, const StoryCommand& command);
};

}  // namespace engine
