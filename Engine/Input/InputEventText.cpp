/*
 * Turns input events into single lines of text and back, with both directions sharing the kKinds
 * table so they agree on the event names. FormatInputEvent joins the fields with blanks;
 * ParseInputEvent splits at blanks and reads the words by position, so no field may contain a
 * blank. The two switches must keep the same field order: a change to one needs the same change in
 * the other.
 */
#include "Engine/Input/InputEventText.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <sstream>
#include <vector>

#include "Engine/Input/InputSystem.h"

namespace engine {
namespace {
using Kind = InputEvent::Kind;

struct KindName {
    Kind kind;
    const char* name;
};
constexpr KindName kKinds[] = {
    {Kind::KeyDown, "key_down"},       {Kind::KeyUp, "key_up"},
    {Kind::MouseDown, "mouse_down"},   {Kind::MouseUp, "mouse_up"},
    {Kind::MouseMove, "mouse_move"},   {Kind::FingerDown, "finger_down"},
    {Kind::FingerMove, "finger_move"}, {Kind::FingerUp, "finger_up"},
    {Kind::FocusLost, "focus_lost"},
};

// Nine significant digits tell any two floats apart, so a finite position reads back to the
// identical value.
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

// "Left Shift", for example, would reach the parser as two words, so that key is written as
// keycode=1073742049.
std::string KeyText(int32_t code) {
    std::string name = SDL_GetKeyName(code);
    // A name that does not read back to the same code (blanks, unknown) is written as the code.
    if (name.empty() || name.find(' ') != std::string::npos ||
        InputSystem::KeyCodeFromName(name) != code)
        return "keycode=" + std::to_string(code);
    return name;
}

// stof stops at the first character it cannot use, so comparing `used` with the length rejects
// "12px". It throws when there is no number or the number is out of range; the catch turns that
// into false.
bool ReadFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Empty text, trailing characters and values beyond 64 bits all give false.
bool ReadInt(const std::string& s, int64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// A press of button 0 at (120.5, 40) made up from a touch becomes "mouse_down 0 120.5 40 touch".
std::string FormatInputEvent(const InputEvent& e) {
    std::string name;
    for (const KindName& k : kKinds)
        if (k.kind == e.kind) name = k.name;
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            return name + " " + KeyText(e.key);
        case Kind::MouseDown:
        case Kind::MouseUp:
            return name + " " + std::to_string(e.button) + " " + Num(e.position.x) + " " +
                   Num(e.position.y) + (e.fromTouch ? " touch" : "");
        case Kind::MouseMove:
            return name + " " + Num(e.position.x) + " " + Num(e.position.y) +
                   (e.fromTouch ? " touch" : "");
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            return name + " " + std::to_string(e.device) + " " + std::to_string(e.finger) + " " +
                   Num(e.position.x) + " " + Num(e.position.y);
        case Kind::FocusLost:
            return name;
    }
    return name;
}

// The event is built in a local and copied to `out` only at the end, so a rejected line leaves the
// caller's event as it was.
bool ParseInputEvent(std::string_view text, InputEvent& out, std::string& error) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    if (w.empty()) {
        error = "no event";
        return false;
    }
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
        if (w[0] == k.name) kind = &k;
    if (!kind) {
        error = "unknown event '" + w[0] + "'";
        return false;
    }
    InputEvent e = InputEvent::Of(kind->kind);
    auto bad = [&] {
        error = "bad " + w[0] + " event";
        return false;
    };
    int64_t a = 0, b = 0;
    switch (kind->kind) {
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (w.size() != 2) return bad();
            // Names first ("1" is the key 1); "keycode=N" for keys without a usable name.
            if (w[1].rfind("keycode=", 0) == 0) {
                if (!ReadInt(w[1].substr(8), a)) return bad();
                e.key = static_cast<int32_t>(a);
            } else {
                e.key = InputSystem::KeyCodeFromName(w[1]);
            }
            // Code 0 means SDL does not know the name, or the line said keycode=0; neither names a
            // key.
            if (e.key == 0) return bad();
            break;
        case Kind::MouseDown:
        case Kind::MouseUp:
            // The word count is tested first, so the || chain stops before it could index past the
            // end of `w`.
            if (w.size() < 4 || w.size() > 5 || !ReadInt(w[1], a) ||
                !ReadFloat(w[2], e.position.x) || !ReadFloat(w[3], e.position.y) ||
                (w.size() == 5 && w[4] != "touch"))
                return bad();
            e.button = static_cast<int>(a);
            // A fifth word has already been checked to be "touch", so the count alone decides the
            // flag.
            e.fromTouch = w.size() == 5;
            break;
        case Kind::MouseMove:
            if (w.size() < 3 || w.size() > 4 || !ReadFloat(w[1], e.position.x) ||
                !ReadFloat(w[2], e.position.y) || (w.size() == 4 && w[3] != "touch"))
                return bad();
            e.fromTouch = w.size() == 4;
            break;
        case Kind::FingerDown:
        case Kind::FingerMove:
        case Kind::FingerUp:
            if (w.size() != 5 || !ReadInt(w[1], a) || !ReadInt(w[2], b) ||
                !ReadFloat(w[3], e.position.x) || !ReadFloat(w[4], e.position.y))
                return bad();
            e.device = a;
            e.finger = b;
            break;
        case Kind::FocusLost:
            if (w.size() != 1) return bad();
            break;
    }
    out = e;
    return true;
}

}  // namespace engine
