#pragma once
// JumpElvesControl: the jumping elf. Its skill jumps from the ground and once more in the
// air (each jump spends a skill use); while it hides inside clothing the skill makes the
// clothing jump instead, for free.

#include "Scripts/Elves/ElvesControl.h"

class JumpElvesControl : public ElvesControl {
public:
    /// Makes the possessed clothing jump, or jumps when a jump is left: the first of the
    /// two jumps sounds "Jump1", any other "Jump2".
    void RunSkill() override;
    /// Called when "Jump_Start" completes; the jump needs nothing more.
    void RunSkillLogic() override;
};
