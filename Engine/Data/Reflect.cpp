/*
 * Converts colours, component paths, bound calls and variant values between their JSON or text
 * form and the engine's types. Malformed JSON is reported through the ReadContext, so the error
 * names the field, down to the list index for bound calls. Reading bound calls takes two stages:
 * the entries are checked and stored at once, while their target paths are looked up in deferred
 * fixups, once the object tree exists. The ValueAs conversions do not fail; what they cannot
 * convert becomes false or zero.
 */
#include "Engine/Data/Reflect.h"

#include <cstdio>

namespace engine::detail {

// The text length selects the format, and without alpha digits a stays 255: "#FF8000" gives 1,
// about 0.502, 0 and 1.
Color ParseColor(const json& j, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = false;
        if (s.size() == 7 && s[0] == '#')
            ok = std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3;
        if (s.size() == 9 && s[0] == '#')
            ok = std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        if (!ok) ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    float f[4] = {1, 1, 1, 1};
    ReadFloats(j, f, 4, 3, ctx);
    return {f[0], f[1], f[2], f[3]};
}

std::string ColorToHex(const Color& c) {
    auto byte = [](float v) {
        // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128 (80 in hex). The clamp keeps
        // each channel at two digits: 1.2 gives 306, written as FF.
        int i = static_cast<int>(v * 255.f + 0.5f);
        return i < 0 ? 0 : (i > 255 ? 255 : i);
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Splits at the last '#': "Image#2" gives "Image" and 2. Without a '#', or when ParseInt refuses
// the suffix, the whole text stays the name with index 0.
std::pair<std::string, int> SplitComponentPath(const std::string& s) {
    auto hash = s.rfind('#');
    if (hash == std::string::npos) return {s, 0};
    if (auto n = ParseInt<int>(std::string_view(s).substr(hash + 1), 0))
        return {s.substr(0, hash), *n};
    return {s, 0};
}

namespace {
Value ReadValue(const json& j, ReadContext& ctx) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    // Integers must be tested before is_number, which is true for them too. So 1 becomes an int
    // and 1.0 a float.
    if (j.is_number_integer()) return ReadInt<int>(j, ctx);
    if (j.is_number()) return ReadFloat(j, ctx);
    if (j.is_string()) return j.get<std::string>();
    ctx.Fail("an argument is none, true/false, a number or text");
}

json WriteValue(const Value& v) {
    switch (KindOf(v)) {
        case ValueKind::Bool:
            return std::get<bool>(v);
        case ValueKind::Int:
            return std::get<int>(v);
        case ValueKind::Float:
            return std::get<float>(v);
        case ValueKind::String:
            return std::get<std::string>(v);
        default:
            return nullptr;
    }
}
}  // namespace

void ReadBoundCalls(const json& j, std::vector<BoundCall>& calls, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of {target, method, argument}");
    calls.clear();
    // Sized once before the loop because the fixups keep pointers to these elements. Until they
    // have run, the vector must not reallocate and both it and ctx must stay alive.
    calls.resize(j.size());
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.field = field + "[" + std::to_string(i) + "]";
        const json& e = j[i];
        if (!e.is_object()) ctx.Fail("expected {target, method, argument}");
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "argument" &&
                it.key() != "dynamic")
                ctx.Fail("unknown key \"" + it.key() + "\"");
        if (!e.contains("target") || !e["target"].is_string()) ctx.Fail("missing target path");
        if (!e.contains("method") || !e["method"].is_string()) ctx.Fail("missing method");
        BoundCall& call = calls[i];
        call.targetPath = e["target"].get<std::string>();
        call.method = e["method"].get<std::string>();
        if (call.method.find('.') == std::string::npos)
            ctx.Fail("method must be written \"Type.Method\"");
        if (e.contains("argument")) call.argument = ReadValue(e["argument"], ctx);
        if (e.contains("dynamic")) {
            if (!e["dynamic"].is_boolean()) ctx.Fail("dynamic is true or false");
            call.dynamic = e["dynamic"].get<bool>();
        }
        ReadContext* c = &ctx;
        // Copied by value because ctx.field changes on the next pass, and the fixup runs later. A
        // missing target is thus still reported under its own index, such as "[1]".
        std::string file = ctx.file, object = ctx.objectPath, where = ctx.field;
        BoundCall* slot = &call;
        ctx.Defer([=] {
            GameObject* target = c->ResolvePath(slot->targetPath);
            if (!target)
                ReadContext(file, object, where)
                    .Fail("no object at path \"" + slot->targetPath + "\"");
            slot->target = target;
        });
    }
    // Gives the caller its field name back without the index; a failure above throws past this.
    ctx.field = field;
}

json WriteBoundCalls(const std::vector<BoundCall>& calls) {
    json out = json::array();
    for (const BoundCall& c : calls) {
        json e;
        GameObject* t = c.target.Get();
        // A live target is written by its present path, so the text read earlier matters only when
        // the target is unresolved or gone.
        e["target"] = t ? t->Path() : c.targetPath;
        e["method"] = c.method;
        if (KindOf(c.argument) != ValueKind::None) e["argument"] = WriteValue(c.argument);
        if (c.dynamic) e["dynamic"] = true;
        out.push_back(std::move(e));
    }
    return out;
}

// Text gives false whatever it says, even "true".
template <>
bool ValueAs<bool>(const Value& v) {
    switch (KindOf(v)) {
        case ValueKind::Bool:
            return std::get<bool>(v);
        case ValueKind::Int:
            return std::get<int>(v) != 0;
        case ValueKind::Float:
            return std::get<float>(v) != 0;
        default:
            return false;
    }
}

template <>
int ValueAs<int>(const Value& v) {
    switch (KindOf(v)) {
        case ValueKind::Bool:
            return std::get<bool>(v) ? 1 : 0;
        case ValueKind::Int:
            return std::get<int>(v);
        case ValueKind::Float: {
            // Saturate: a float beyond int's range must not be cast as it is.
            const double f = std::get<float>(v);
            // NaN is the one value unequal to itself, and casting it to int is undefined.
            if (!(f == f)) return 0;
            if (f <= -2147483648.0) return std::numeric_limits<int>::lowest();
            // Compared as double, which holds both int limits exactly, whereas a float would round
            // 2147483647 up. Values in between are cut toward zero: -2.7 gives -2.
            if (f >= 2147483647.0) return std::numeric_limits<int>::max();
            return static_cast<int>(f);
        }
        case ValueKind::String:
            return ParseInt<int>(std::get<std::string>(v)).value_or(0);
        default:
            return 0;
    }
}

template <>
float ValueAs<float>(const Value& v) {
    switch (KindOf(v)) {
        case ValueKind::Bool:
            return std::get<bool>(v) ? 1.f : 0.f;
        case ValueKind::Int:
            // A float holds whole numbers exactly only up to 16777216, so larger ints may round:
            // 16777217 becomes 16777216.
            return static_cast<float>(std::get<int>(v));
        case ValueKind::Float:
            return std::get<float>(v);
        case ValueKind::String:
            return ParseFloat(std::get<std::string>(v)).value_or(0.f);
        default:
            return 0;
    }
}

template <>
std::string ValueAs<std::string>(const Value& v) {
    return ToString(v);
}

}  // namespace engine::detail
