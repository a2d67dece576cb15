/*
 * Runs story blocks as coroutines and converts them to and from JSON. ExecuteBlock finds a block
 * by name and starts RunBlock, which awaits RunCommand for each command in turn; a Call command
 * awaits another RunBlock, so nested blocks finish before their caller goes on. The run state
 * lives in the blocks themselves, where it guards against starting a block twice. The FieldTraits
 * specializations at the end check scene data strictly and write it back, and the reflection table
 * ties them to the component.
 */
#include "Engine/Story/Flowchart.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"

namespace engine {

std::string StoryCommand::Describe() const {
    switch (kind) {
        case Kind::Say:
            return "Say \"" + text + "\"";
        case Kind::SetBool:
            return "SetBool " + variable;
        case Kind::Wait:
            return "Wait " + std::to_string(seconds);
        case Kind::Call:
            return "Call " + block;
        case Kind::SendMessage:
            return "SendMessage " + message + " to " + target;
    }
    // Reached only if kind holds a number outside the enumerators; the switch has no default, so
    // compilers can warn when a new kind is left out.
    return "?";
}

// The pointer leads into the blocks vector, so it holds only until that vector grows or is
// replaced.
StoryBlock* Flowchart::FindBlock(const std::string& name) {
    for (StoryBlock& b : blocks)
        if (b.name == name) return &b;
    return nullptr;
}

// SetBooleanVariable may append to the vector, which can invalidate a pointer obtained here
// earlier.
StoryVariable* Flowchart::FindBooleanVariable(const std::string& name) {
    for (StoryVariable& v : variables)
        if (v.name == name) return &v;
    return nullptr;
}

bool Flowchart::GetBooleanVariable(const std::string& name) const {
    for (const StoryVariable& v : variables)
        if (v.name == name) return v.value;
    // An unknown variable reads as false and is not created, so a story may test a flag before
    // anything has set it.
    return false;
}

void Flowchart::SetBooleanVariable(const std::string& name, bool value) {
    if (StoryVariable* v = FindBooleanVariable(name))
        v->value = value;
    else
        variables.push_back(StoryVariable{name, value});
}

bool Flowchart::HasExecutingBlocks() const {
    for (const StoryBlock& b : blocks)
        if (b.executing) return true;
    return false;
}

void Flowchart::StopAllBlocks() {
    StopAllRoutines();
    for (StoryBlock& b : blocks) {
        // A stopped RunBlock never reaches its own closing lines, so the flag is cleared here;
        // left set, it would make ExecuteBlock refuse the block from then on. The selection and
        // the previous command index are kept.
        b.executing = false;
        b.activeCommandIndex = -1;
    }
}

void Flowchart::Start() {
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].runOnStart) ExecuteBlock(blocks[i].name);
}

// True means a run was started. False covers both a block that is already executing, which is
// silent, and an unknown name, which is logged.
bool Flowchart::ExecuteBlock(const std::string& name) {
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].name != name) continue;
        if (blocks[i].executing) return false;
        StartRoutine(RunBlock(i));
        return true;
    }
    Log::Error("Flowchart '" + gameObject().Path() + "': no block named " + name);
    return false;
}

// Takes an index and looks the block up again after every wait, instead of holding one reference
// to it for the whole run.
Routine Flowchart::RunBlock(size_t index) {
    {
        StoryBlock& b = blocks[index];
        // At most one block is selected: the one started last. It stays selected after it ends,
        // unlike the executing flag.
        for (StoryBlock& other : blocks) other.selected = false;
        b.selected = true;
        b.executing = true;
    }
    for (size_t c = 0; c < blocks[index].commands.size(); ++c) {
        StoryBlock& b = blocks[index];
        // With two commands the pair (previous, active) goes from (-1, 0) to (0, 1) and ends as
        // (1, -1), so the last command run can still be seen after the block is done.
        b.previousActiveCommandIndex = b.activeCommandIndex;
        b.activeCommandIndex = static_cast<int>(c);
        co_await RunCommand(index, b.commands[c]);
    }
    StoryBlock& b = blocks[index];
    b.previousActiveCommandIndex = b.activeCommandIndex;
    b.activeCommandIndex = -1;
    b.executing = false;
}

// Carries out one command and finishes when the block may move on. Commands that cannot be carried
// out log an error and return, so the block continues with the next one.
Routine Flowchart::RunCommand(size_t blockIndex, const StoryCommand& command) {
    switch (command.kind) {
        case StoryCommand::Kind::Say: {
            SayDialogBase* dialog = sayDialog.Get();
            if (!dialog) {
                Log::Error("Flowchart '" + gameObject().Path() + "': no say dialog for " +
                           command.Describe());
                co_return;
            }
            dialog->gameObject().SetActive(true);
            dialog->SayLine(command.character, command.text);
            Ref<SayDialogBase> ref = dialog;
            // The dialog can be destroyed while the line is showing. The lambda holds its own Ref
            // and tests it first, so a vanished dialog ends the wait instead of being
            // dereferenced.
            co_await WaitUntil{[ref] { return !ref || !ref->IsWaitingForPlayer(); }};
            co_return;
        }
        case StoryCommand::Kind::SetBool:
            SetBooleanVariable(command.variable, command.value);
            co_return;
        case StoryCommand::Kind::Wait:
            co_await WaitForSeconds{command.seconds};
            co_return;
        case StoryCommand::Kind::Call: {
            // One past the last index stands for "not found".
            size_t target = blocks.size();
            for (size_t i = 0; i < blocks.size(); ++i)
                if (blocks[i].name == command.block) target = i;
            if (target == blocks.size()) {
                Log::Error("Flowchart '" + gameObject().Path() + "': no block named " +
                           command.block);
                co_return;
            }
            // A caller keeps executing while it awaits the called block. If A calls B and B calls
            // A, A is still marked as executing, so the second call is refused; otherwise two runs
            // of A would share one run state.
            if (target == blockIndex || blocks[target].executing) {
                Log::Error("Flowchart '" + gameObject().Path() + "': block " + command.block +
                           " is already running");
                co_return;
            }
            co_await RunBlock(target);  // the caller goes on when the called block ends
            co_return;
        }
        case StoryCommand::Kind::SendMessage: {
            GameObject* target = GameObject::Find(command.target);
            if (!target) {
                Log::Error("Flowchart '" + gameObject().Path() + "': no object " + command.target +
                           " for message " + command.message);
                co_return;
            }
            // Every component with an OnMessageReceived(string) operation hears it.
            for (auto& c : target->Components()) {
                const TypeInfo* t = c->GetTypeInfo();
                // Components without type information or without this method taking a string are
                // passed over, so the target may mix listeners with other components.
                if (t && t->FindMethod("OnMessageReceived", ValueKind::String))
                    c->CallMethod("OnMessageReceived", command.message);
            }
            co_return;
        }
    }
}

}  // namespace engine

// ---------------------------------------------------------------- data

ENGINE_ENUM_NAMES(engine::StoryCommand::Kind, "Say", "SetBool", "Wait", "Call", "SendMessage");

namespace engine {

// Reads one command strictly: each kind accepts its own keys and nothing else, so a misspelt key
// is reported and not ignored. Later lines use the required keys without testing again, so they
// count on ctx.Fail not returning.
template <>
struct FieldTraits<StoryCommand> {
    static void Read(const json& j, StoryCommand& c, ReadContext& ctx) {
        if (!j.is_object() || !j.contains("cmd")) ctx.Fail("a command is {\"cmd\": ..., ...}");
        // The kind has to be read first, because it decides which keys are allowed and required
        // below.
        FieldTraits<StoryCommand::Kind>::Read(j["cmd"], c.kind, ctx);
        using K = StoryCommand::Kind;
        // For example, {"cmd": "Wait", "seconds": 1, "text": "x"} fails on "text", which belongs
        // to Say. The key "cmd" is always accepted.
        auto allow = [&](std::initializer_list<const char*> keys) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                bool ok = it.key() == "cmd";
                for (const char* k : keys) ok = ok || it.key() == k;
                if (!ok) ctx.Fail("unknown key \"" + it.key() + "\" for " + j["cmd"].dump());
            }
        };
        // A missing optional key leaves the output as it was, so the struct's default stands.
        auto text = [&](const char* key, std::string& out, bool required) {
            if (!j.contains(key)) {
                if (required) ctx.Fail(std::string("missing \"") + key + "\"");
                return;
            }
            FieldTraits<std::string>::Read(j[key], out, ctx);
        };
        switch (c.kind) {
            case K::Say:
                allow({"character", "text"});
                text("character", c.character, false);
                text("text", c.text, true);
                break;
            case K::SetBool:
                allow({"variable", "value"});
                text("variable", c.variable, true);
                // Without "value" the field keeps its default, so such a SetBool sets the variable
                // to false.
                if (j.contains("value")) FieldTraits<bool>::Read(j["value"], c.value, ctx);
                break;
            case K::Wait:
                allow({"seconds"});
                if (!j.contains("seconds")) ctx.Fail("missing \"seconds\"");
                FieldTraits<float>::Read(j["seconds"], c.seconds, ctx);
                break;
            case K::Call:
                allow({"block"});
                text("block", c.block, true);
                break;
            case K::SendMessage:
                allow({"target", "message"});
                text("target", c.target, true);
                text("message", c.message, true);
                break;
        }
    }
    // Writes just the keys that Read accepts for the kind, so the result passes the strict check
    // when read again. A new field has to be added on both sides.
    static json Write(const StoryCommand& c) {
        json j;
        j["cmd"] = FieldTraits<StoryCommand::Kind>::Write(c.kind);
        using K = StoryCommand::Kind;
        switch (c.kind) {
            case K::Say:
                // Left out when empty, matching Read, where the speaker is optional.
                if (!c.character.empty()) j["character"] = c.character;
                j["text"] = c.text;
                break;
            case K::SetBool:
                j["variable"] = c.variable;
                j["value"] = c.value;
                break;
            case K::Wait:
                j["seconds"] = c.seconds;
                break;
            case K::Call:
                j["block"] = c.block;
                break;
            case K::SendMessage:
                j["target"] = c.target;
                j["message"] = c.message;
                break;
        }
        return j;
    }
};

template <>
struct FieldTraits<StoryBlock> {
    static void Read(const json& j, StoryBlock& b, ReadContext& ctx) {
        if (!j.is_object() || !j.contains("name")) ctx.Fail("a block is {\"name\": ..., ...}");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "name" && it.key() != "runOnStart" && it.key() != "commands")
                ctx.Fail("unknown block key \"" + it.key() + "\"");
        FieldTraits<std::string>::Read(j["name"], b.name, ctx);
        if (j.contains("runOnStart")) FieldTraits<bool>::Read(j["runOnStart"], b.runOnStart, ctx);
        if (j.contains("commands")) {
            // The context's field path is extended while the commands are read, so a failure
            // inside them names the nested place, and is then restored for whatever is read next.
            std::string field = ctx.field;
            ctx.field = field + ".commands";
            FieldTraits<std::vector<StoryCommand>>::Read(j["commands"], b.commands, ctx);
            ctx.field = field;
        }
    }
    static json Write(const StoryBlock& b) {
        json j;
        j["name"] = b.name;
        // Written only when true, since a missing key already reads as false.
        if (b.runOnStart) j["runOnStart"] = true;
        j["commands"] = FieldTraits<std::vector<StoryCommand>>::Write(b.commands);
        // Read does not accept this key, so the output shows a running block and is not meant as
        // scene input.
        j["executing"] = b.executing;  // run state, for dumps
        return j;
    }
};

template <>
struct FieldTraits<StoryVariable> {
    static void Read(const json& j, StoryVariable& v, ReadContext& ctx) {
        if (!j.is_object() || !j.contains("name")) ctx.Fail("a variable is {\"name\", \"value\"}");
        FieldTraits<std::string>::Read(j["name"], v.name, ctx);
        // Only the name is required; a variable without a value starts as false.
        if (j.contains("value")) FieldTraits<bool>::Read(j["value"], v.value, ctx);
    }
    static json Write(const StoryVariable& v) { return json{{"name", v.name}, {"value", v.value}}; }
};

// These strings are the keys used in scene data and the names used for calls by name, so renaming
// one breaks scenes that mention it even though the code still compiles.
ENGINE_REFLECT(Flowchart) {
    type.Field("sayDialog", &Flowchart::sayDialog)
        .Field("variables", &Flowchart::variables)
        .Field("blocks", &Flowchart::blocks)
        .Method("ExecuteBlock", &Flowchart::ExecuteBlock)
        .Method("StopAllBlocks", &Flowchart::StopAllBlocks);
}

}  // namespace engine
