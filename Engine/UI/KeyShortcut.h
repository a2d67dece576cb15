#pragma once
// KeyShortcut: a desktop key that taps a UI element. When the key goes down, the element
// is tapped at its centre through the pointer path (press in the next frame, release in
// the one after), so it acts exactly like a finger: nothing happens when something covers
// the element there, and buttons gated by canvas groups or their own flag do not react.
//
//   {"type": "KeyShortcut", "key": "Escape"}   on the pause button's object

#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

class KeyShortcut : public Component {
public:
    /// SDL key name ("Escape", "Space", "Q"); empty does nothing.
    std::string key;
    /// A second key for the same element (optional).
    std::string alternateKey;

    /// Taps the element now if it is the topmost UI element at its centre; false when it
    /// is covered, off the screen or not a UI element.
    bool Tap();

    void Update() override;

    /// The screen point at the centre of a UI element when a finger there would touch it
    /// (it is the topmost target there, or one of its children is); none otherwise.
    static std::optional<Vector2> ReachableCentre(Component& element);

    /// The pointer id the taps use, apart from the mouse and the fingers.
    static constexpr int kPointerId = -100;

private:
    std::string lookedUpKey_, lookedUpAlternate_;  // the names last asked for
};

}  // namespace engine
