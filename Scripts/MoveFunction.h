#pragma once
// MoveFunction: the level's one source of horizontal input. Every frame it reads the
// on-screen joystick (or the "Horizontal" axis) and publishes `move` in [-1, 1]; 0 while
// the game is paused and while a tutorial step holds the screen.

#include <array>

#include "Engine/Core/Ref.h"
#include "Scripts/Utils/MonoSingleton.h"

namespace engine {
class FixedJoystick;
}

class MoveFunction : public MonoSingleton<MoveFunction> {
public:
    /// Read the on-screen joystick (true) or the input axis "Horizontal" (false).
    bool isJoystickControl = true;
    /// The on-screen joystick, set in the level data.
    engine::Ref<engine::FixedJoystick> Joystick;
    /// This frame's horizontal input; negative is left.
    float move = 0;
    /// The keys of the "Horizontal" axis: the keys that walk the elf.
    static constexpr std::array<const char*, 4> kWalkingKeys{"Left", "Right", "A", "D"};

    /// Belongs to its level: clears `global` before the singleton base registers it.
    void Awake() override;
    void Update() override;

private:
    float Horizon() const;
};
