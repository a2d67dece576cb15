#pragma once
// FixedJoystick: the on-screen stick at a fixed place on the screen (the level's steering
// control). It is a Joystick that stays where the layout puts it.

#include "Engine/UI/Joystick.h"

namespace engine {

class FixedJoystick : public Joystick {};

}  // namespace engine
