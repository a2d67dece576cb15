/*
 * Turns the skill into a jump, made by the possessed clothing if there is one and otherwise by the
 * elf's own body.
 */
#include "Scripts/Elves/JumpElvesControl.h"

#include "Engine/Data/Reflect.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/SoundPath.h"

void JumpElvesControl::RunSkill() {
    if (ClothesControl* clothes = curClothes.Get()) {
        clothes->Jump(jumpForce);
        return;
    }
    if (jumpTime < 1) return;
    // The literal 2, not MaxJumpTime: with the usual two jumps the ground jump sounds Jump1.
    if (SoundPath* clips = SoundPath::Instance())
        PlaySound(jumpTime == 2 ? clips->Jump1 : clips->Jump2);
    jumpTime -= 1;
    // Passing through Jump_Start lets a second jump, begun in Jump_Air, raise OnChangeState again.
    SetState(ElvesState::Jump_Start);
    CurSkillNum -= 1;
    SetState(ElvesState::Jump_Air);
    // Replaces the vertical speed instead of adding to it, so an air jump rises as fast as a
    // ground jump.
    if (engine::Rigidbody2D* body = rb.Get()) body->SetVelocity({body->velocity().x, jumpForce});
    isJumping = true;
    isGrounded = false;
    OnUseSkill.Invoke();
}

void JumpElvesControl::RunSkillLogic() {}

ENGINE_REFLECT(JumpElvesControl) {
    type.Base<ElvesControl>();
}
