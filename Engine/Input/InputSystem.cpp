/*
 * Collects raw events in a queue and turns them into one frame's key, button, pointer, touch and
 * axis state. Queue only appends; OnFrameBegin clears the last frame's changes, has ApplyQueue
 * pass events to Apply, then works out touch movement and steps the key axes. The queries read
 * that result, so it stays the same until the next OnFrameBegin. Injected touches and keys take
 * the same queue, while HoldAxis bypasses it and shows in Axis at once.
 */
#include "Engine/Input/InputSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsMove(Kind k) {
    return k == Kind::MouseMove || k == Kind::FingerMove;
}

bool Ongoing(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

std::string FormatNumber(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

InputSystem::InputSystem() {
    KeyAxisSettings horizontal;
    horizontal.negative = KeyCodeFromName("Left");
    horizontal.positive = KeyCodeFromName("Right");
    horizontal.altNegative = KeyCodeFromName("A");
    horizontal.altPositive = KeyCodeFromName("D");
    axes_.push_back({"Horizontal", KeyAxis(horizontal)});
    KeyAxisSettings vertical;
    vertical.negative = KeyCodeFromName("Down");
    vertical.positive = KeyCodeFromName("Up");
    vertical.altNegative = KeyCodeFromName("S");
    vertical.altPositive = KeyCodeFromName("W");
    axes_.push_back({"Vertical", KeyAxis(vertical)});
    // Resolved once here so that Has can compare codes instead of names.
    escape_ = KeyCodeFromName("Escape");
    back_ = KeyCodeFromName("AC Back");
}

InputSystem::~InputSystem() = default;

// ---------------------------------------------------------------- frame

void InputSystem::OnFrameBegin() {
    // Touches that ended or were canceled stay listed for the frame in which it happened, so
    // components can see it; they are dropped here, one frame later.
    std::erase_if(touches_, [](const TrackedTouch& t) { return !Ongoing(t.touch); });
    for (TrackedTouch& t : touches_) {
        // Movement is measured from this position, so it must be saved before ApplyQueue changes
        // it.
        t.previous = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;  // until an event of this frame says more
        t.touch.deltaPosition = {};
    }
    down_.clear();
    up_.clear();
    buttonDown_.fill(false);
    buttonUp_.fill(false);

    ApplyQueue();

    for (TrackedTouch& t : touches_) {
        // A new touch keeps its Began phase and a zero delta, even if moves followed its press in
        // the same frame.
        if (t.touch.phase == TouchPhase::Began) continue;
        // From (100, 50) to (110, 50) the delta is (10, 0) and Stationary becomes Moved. Several
        // moves in a frame add up to one delta, and a finger that returns to its start stays
        // Stationary. An ended touch gets its last delta but keeps its phase.
        t.touch.deltaPosition = t.touch.position - t.previous;
        if (t.touch.phase == TouchPhase::Stationary && t.touch.deltaPosition != Vector2{})
            t.touch.phase = TouchPhase::Moved;
    }

    const float seconds = Time::unscaledDeltaTime();
    // Code 0 is what an unknown key name resolves to, so an axis side without a usable key never
    // counts as held.
    auto held = [&](int32_t code) { return code != 0 && held_.count(code) > 0; };
    // Runs after ApplyQueue, so the axes respond to a key in the same frame as KeyHeld does.
    for (NamedAxis& axis : axes_) {
        const KeyAxisSettings& s = axis.keys.settings();
        axis.keys.Step(held(s.negative) || held(s.altNegative),
                       held(s.positive) || held(s.altPositive), seconds);
    }
}

void InputSystem::ApplyQueue() {
    if (queue_.empty()) return;  // the usual frame: nothing to sort out, nothing to allocate
    // A key, button or finger changes at most once per frame; later events for it wait
    // (in order) for the next frame. Moves wait only behind a waiting press or release of
    // the same pointer, so a release still lands where it happened.
    std::set<Channel> changed, waiting;
    bool mouseWaiting = false;
    std::deque<InputEvent> later;
    for (const InputEvent& e : queue_) {
        std::optional<Channel> channel;
        switch (e.kind) {
            case Kind::KeyDown:
            case Kind::KeyUp:
                // The first number keeps the three sorts of channel apart: key code 1 and mouse
                // button 1 must not block each other.
                channel = Channel{0, e.key, 0};
                break;
            case Kind::MouseDown:
            case Kind::MouseUp:
                channel = Channel{1, e.button, 0};
                break;
            case Kind::FingerDown:
            case Kind::FingerMove:
            case Kind::FingerUp:
                channel = Channel{2, e.device, e.finger};
                break;
            case Kind::MouseMove:
            case Kind::FocusLost:
                break;
        }
        bool wait = false;
        // Pointer moves have no channel of their own. The buttons share one pointer, so a waiting
        // event of any button holds back the moves behind it.
        if (e.kind == Kind::MouseMove)
            wait = mouseWaiting;
        else if (IsMove(e.kind))
            wait = waiting.count(*channel) > 0;
        else if (channel)
            wait = changed.count(*channel) > 0 || waiting.count(*channel) > 0;
        if (wait) {
            later.push_back(e);
            // Marking the channel makes later events for it wait too, which keeps them in order.
            // With down, up, down in the queue, the first down applies now, the up next frame and
            // the second down in the frame after.
            if (channel) waiting.insert(*channel);
            if (channel && channel->kind == 1) mouseWaiting = true;
            continue;
        }
        Apply(e);
        // Moves do not count as a change, so a finger that only moved can still be lifted in the
        // same frame. A press that Apply ignores, such as a key repeat, does count.
        if (channel && !IsMove(e.kind)) changed.insert(*channel);
    }
    // What had to wait becomes the start of the next frame's queue, ahead of events that arrive
    // later.
    queue_.swap(later);
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.kind) {
        case Kind::KeyDown:
            // Key repeats send further downs while the key is held; insert reports those as not
            // new, so they do not set down_ again.
            if (e.key != 0 && held_.insert(e.key).second) down_.insert(e.key);
            break;
        case Kind::KeyUp:
            // A release without a recorded press is ignored, for instance one that arrives after
            // LoseFocus already let the key go.
            if (held_.erase(e.key) > 0) up_.insert(e.key);
            break;
        case Kind::MouseDown:
            mouse_ = e.position;
            // The range check protects the three-element arrays. The pointer has already moved by
            // then, so an ignored press still updates its position.
            if (e.button < 0 || e.button > 2 || buttonHeld_[e.button]) break;
            buttonHeld_[e.button] = buttonDown_[e.button] = true;
            buttonFromTouch_[e.button] = e.fromTouch;
            break;
        case Kind::MouseUp:
            mouse_ = e.position;
            if (e.button < 0 || e.button > 2 || !buttonHeld_[e.button]) break;
            buttonHeld_[e.button] = false;
            buttonUp_[e.button] = true;
            buttonFromTouch_[e.button] = e.fromTouch;
            break;
        case Kind::MouseMove:
            mouse_ = e.position;
            break;
        case Kind::FingerDown: {
            if (TrackedTouch* t = FindTouch(e.device, e.finger)) {
                t->touch.position = e.position;  // a repeated down: the finger is still on
                break;
            }
            TrackedTouch t;
            t.device = e.device;
            t.finger = e.finger;
            t.previous = e.position;
            // Picked before the touch joins touches_, where its default fingerId of -1 would be
            // replaced anyway.
            t.touch.fingerId = FreeFingerId();
            t.touch.position = e.position;
            t.touch.phase = TouchPhase::Began;
            touches_.push_back(t);
            break;
        }
        case Kind::FingerMove:
            if (TrackedTouch* t = FindTouch(e.device, e.finger)) t->touch.position = e.position;
            break;
        case Kind::FingerUp:
            if (TrackedTouch* t = FindTouch(e.device, e.finger)) {
                t->touch.position = e.position;
                t->touch.phase = TouchPhase::Ended;
            }
            break;
        case Kind::FocusLost:
            LoseFocus();
            break;
    }
}

// Releases show up as ordinary ups, so code that waits for GetKeyUp or GetMouseButtonUp still gets
// its signal. held_ must be copied into up_ before it is cleared.
void InputSystem::LoseFocus() {
    // Nothing stays stuck down while the player is away from the window.
    for (int32_t key : held_) up_.insert(key);
    held_.clear();
    for (size_t b = 0; b < buttonHeld_.size(); ++b)
        if (buttonHeld_[b]) {
            buttonHeld_[b] = false;
            buttonUp_[b] = true;
        }
    for (TrackedTouch& t : touches_)
        if (Ongoing(t.touch)) t.touch.phase = TouchPhase::Canceled;
}

// Finished touches stay listed until the next frame and are skipped here, so a new press with the
// same device and finger starts a fresh touch instead of reviving the old one.
InputSystem::TrackedTouch* InputSystem::FindTouch(int64_t device, int64_t finger) {
    for (TrackedTouch& t : touches_)
        if (t.device == device && t.finger == finger && Ongoing(t.touch)) return &t;
    return nullptr;
}

// Returns the smallest number not in use: with 0 and 2 taken it gives 1. A finished touch keeps
// its number until it is removed from the list.
int InputSystem::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(touches_.begin(), touches_.end(),
                                [&](const TrackedTouch& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

// ---------------------------------------------------------------- feeding

void InputSystem::Queue(const InputEvent& event) {
    if (onQueued) onQueued(event);
    queue_.push_back(event);
}

bool InputSystem::HoldAxis(std::string_view axis, float value, std::string& error) {
    NamedAxis* a = FindAxis(axis);
    if (!a) {
        error = "unknown axis '" + std::string(axis) + "'";
        return false;
    }
    // NaN would pass both range comparisons, so it has to be caught by isfinite. The ends -1 and 1
    // are allowed.
    if (!std::isfinite(value) || value < -1.f || value > 1.f) {
        error = "axis value " + FormatNumber(value) + " is outside [-1, 1]";
        return false;
    }
    // No entry and a held 0 mean the same to Axis, so letting go just removes the entry.
    if (value == 0)
        heldAxes_.erase(a->name);
    else
        heldAxes_[a->name] = value;
    return true;
}

bool InputSystem::InjectTouch(Vector2 at, std::string& error) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || at.x < 0 || at.y < 0 || at.x > w ||
        at.y > h) {
        char where[96];
        std::snprintf(where, sizeof where, "(%g, %g) is outside the %dx%d screen", at.x, at.y,
                      Screen::width(), Screen::height());
        error = where;
        return false;
    }
    // A fresh finger number gives each injected touch its own channel, so two touches injected
    // together can begin in the same frame. Their clicks share button 0 and take turns.
    const int64_t finger = nextScriptFinger_++;
    // ApplyQueue splits these five: finger down, move and mouse down apply in one frame, while the
    // finger up and mouse up wait for the next because their channels have already changed.
    Queue(InputEvent::Finger(Kind::FingerDown, kScriptTouchDevice, finger, at));
    Queue(InputEvent::Mouse(Kind::MouseMove, 0, at, true));
    Queue(InputEvent::Mouse(Kind::MouseDown, 0, at, true));
    Queue(InputEvent::Finger(Kind::FingerUp, kScriptTouchDevice, finger, at));
    Queue(InputEvent::Mouse(Kind::MouseUp, 0, at, true));
    return true;
}

bool InputSystem::InjectKey(std::string_view name, std::string& error) {
    const int32_t code = Code(name, false);  // the caller reports the error
    if (code == 0) {
        error = "unknown key name '" + std::string(name) + "'";
        return false;
    }
    // If the key is already held, the down is ignored and only the release shows.
    Queue(InputEvent::KeyDown(code));
    Queue(InputEvent::KeyUp(code));
    return true;
}

// ---------------------------------------------------------------- queries

int32_t InputSystem::Code(std::string_view name, bool logUnknown) {
    std::string key = Lower(name);
    auto it = keyCodes_.find(key);
    // Unknown names are cached as 0 as well, so a name polled every frame is looked up in SDL only
    // once.
    if (it == keyCodes_.end()) it = keyCodes_.emplace(key, KeyCodeFromName(name)).first;
    if (it->second == 0 && logUnknown)
        ReportOnce("Input: unknown key name '" + std::string(name) + "'");
    return it->second;
}

bool InputSystem::Has(const std::unordered_set<int32_t>& keys, int32_t code, bool withBack) const {
    if (code == 0) return false;
    // Apply never lets code 0 into the key sets, so a back_ that SDL could not resolve matches
    // nothing.
    return keys.count(code) > 0 || (withBack && code == escape_ && keys.count(back_) > 0);
}

bool InputSystem::KeyHeld(std::string_view name) {
    return Has(held_, Code(name), true);
}

bool InputSystem::KeyWentDown(std::string_view name, bool withBack) {
    return Has(down_, Code(name), withBack);
}

bool InputSystem::KeyWentUp(std::string_view name) {
    return Has(up_, Code(name), true);
}

// Axis names must match exactly, including case, unlike key names.
InputSystem::NamedAxis* InputSystem::FindAxis(std::string_view name) {
    for (NamedAxis& a : axes_)
        if (a.name == name) return &a;
    return nullptr;
}

float InputSystem::Axis(std::string_view name, bool raw) {
    NamedAxis* a = FindAxis(name);
    if (!a) {
        ReportOnce("Input: unknown axis '" + std::string(name) + "'");
        return 0;
    }
    const float keys = raw ? a->keys.raw() : a->keys.value();
    auto it = heldAxes_.find(a->name);
    const float script = it == heldAxes_.end() ? 0.f : it->second;
    // A script value of 0.5 beats keys at -0.3, but keys at 1 beat a script value of -0.5. On a
    // tie the keys win.
    return std::fabs(script) > std::fabs(keys) ? script : keys;
}

// The button queries call this before indexing their arrays, so a bad number reads as false.
bool InputSystem::ValidButton(int button) {
    if (button >= 0 && button <= 2) return true;
    ReportOnce("Input: mouse button " + std::to_string(button) +
               " does not exist (0 left, 1 right, 2 middle)");
    return false;
}

bool InputSystem::ButtonHeld(int button) {
    return ValidButton(button) && buttonHeld_[button];
}
bool InputSystem::ButtonWentDown(int button) {
    return ValidButton(button) && buttonDown_[button];
}
bool InputSystem::ButtonWentUp(int button) {
    return ValidButton(button) && buttonUp_[button];
}
bool InputSystem::ButtonFromTouch(int button) {
    return ValidButton(button) && buttonFromTouch_[button];
}

Touch InputSystem::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) {
        ReportOnce("Input.GetTouch: no touch at index " + std::to_string(index));
        return Touch{};
    }
    return touches_[index].touch;
}

void InputSystem::ReportOnce(const std::string& what) {
    // insert succeeds only for a text not seen before, so a bad name polled every frame does not
    // flood the log.
    if (reported_.insert(what).second) Log::Error(what);
}

}  // namespace engine
