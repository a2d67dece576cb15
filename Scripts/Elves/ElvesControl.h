#pragma once
// ElvesControl: the component on every elf. While its elf is the one under control it
// reads the horizontal input, walks and turns, checks the ground with one downward ray and
// picks the closest interaction target it touches; it also carries the possession steps
// (enter a piece of clothing, hide and ride inside it, come out again) and puts an elf
// that has used up its possessions and skill uses to sleep. The skill elves
// (JumpElvesControl, SunElvesControl) override the virtual hooks; the animation component
// follows `OnChangeState` and calls BeginPossess / EndPossess / RunSkillLogic when its
// animations complete.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/CallbackList.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/LayerMask.h"
#include "Scripts/Elves/ElvesTypes.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

class ClothesControl;
class Interactable;

class ElvesControl : public engine::Component {
public:
    // --- designer settings and shared state, in the order the elf's data lists them ---
    ElvesType elfType = ElvesType::Fei;
    /// Possessions allowed in the level (inspector heading "技能 变身").
    int MaxPossessNum = 5;
    /// Skill uses allowed in the level.
    int MaxSkillNum = 3;
    /// From the start of possessing until the leaving animation has ended.
    bool isPossessing = false;
    /// Possessions left; set from MaxPossessNum when the elf wakes.
    int CurPossessNum = 0;
    /// Skill uses left; set from MaxSkillNum when the elf wakes.
    int CurSkillNum = 0;

protected:
    /// An entering or leaving animation runs: blocks possess requests and skills.
    bool HasPossessed = false;

public:
    /// Layers that count as ground for the ground ray.
    engine::LayerMask groundLayer;
    /// Length of the ground ray.
    float rayDistance = 0.1f;
    /// Raised when the elf has entered a piece of clothing.
    engine::Action OnUsePossess;
    /// Raised when a skill use has been counted.
    engine::Action OnUseSkill;
    /// The possessed clothing, or none.
    engine::Ref<ClothesControl> curClothes;
    /// The elf's body, found on the same object when it wakes.
    engine::Ref<engine::Rigidbody2D> rb;
    /// Distance from the elf's origin down to the start of the ground ray.
    float ElvesHeight = 0.5f;
    /// Upward speed a jump gives.
    float jumpForce = 5;
    /// Jumps available when standing on ground.
    int MaxJumpTime = 2;

protected:
    /// Jumps left.
    int jumpTime = 0;

public:
    /// Raised after every change of State.
    engine::Action OnChangeState;

private:
    ElvesState state = ElvesState::None;

public:
    /// Where the elf is put back when it touches a defeat area (its wake-up position).
    engine::Vector3 initialPos;
    /// The tail effect object; kept for the level data, not used by the controller.
    engine::Ref<engine::GameObject> curTailEff;
    /// |move × speed| asked by this frame's input; keeps its last value while the elf
    /// possesses clothing or is not under control.
    float velocityX = 0;
    /// The elf's own sound emitter, found on the same object when it wakes.
    engine::Ref<engine::AudioSource> audioSource;
    /// Resource path of the sprite the HUD's skill button shows.
    std::string SkillSpritePath;

protected:
    bool isGrounded = true;
    /// Mirrors whether the elf's object is shown.
    bool isInteractingEnabled = true;
    /// Airborne through a jump, as opposed to walking off an edge.
    bool isJumping = false;
    /// A lasting skill runs.
    bool isDoingSkill = false;

private:
    std::vector<engine::Ref<Interactable>> interactables;
    engine::Ref<Interactable> closeInteract;
    engine::Ref<Interactable> curInteract;
    engine::Ref<engine::Transform> parent;

public:
    /// Walking speed in world units per second at full input.
    float speed = 3;

    // --- state ---
    ElvesState State() const { return state; }
    /// Does nothing when `value` is the current state; otherwise stores it and raises
    /// OnChangeState.
    void SetState(ElvesState value);

    // --- read-only views of the protected and private state (HUD, elf list, tests) ---
    bool hasPossessed() const { return HasPossessed; }
    bool grounded() const { return isGrounded; }
    bool jumping() const { return isJumping; }
    bool doingSkill() const { return isDoingSkill; }
    int JumpTimeLeft() const { return jumpTime; }
    bool InteractingEnabled() const { return isInteractingEnabled; }
    /// The closest touched target as last chosen (none when nothing is chosen).
    Interactable* CloseInteract() const;
    /// The target taken when the current possession began.
    Interactable* CurInteract() const;
    /// Targets touched now, in order of first contact.
    const std::vector<engine::Ref<Interactable>>& Interactables() const { return interactables; }
    /// The container the elf returns to after a possession (the object "ELVES").
    engine::Transform* Parent() const;

    /// Makes this elf the one under control, as picking it in the elf list does. For level
    /// set-ups and test levels that bind it to a button.
    void TakeControl();

    /// Shows or hides the elf's whole object (hidden while inside clothing).
    void ActiveGameObject(bool v);

    // --- possession ---
    /// The possess button: enter the closest clothing, or leave the possessed one.
    /// Ignored while an entering or leaving animation runs.
    void OnInteractPossess();
    /// First step of entering; only when grounded, with a clothing target in reach and a
    /// possession left. Writes "剩余附身次数:" + the count before this entry.
    void PossessClothes();
    /// Second step of entering, when the "Possess" animation completes: triggers the
    /// target, hides the elf and parents it to the clothing.
    void BeginPossess();
    /// First step of leaving; ignored while the clothing falls.
    void UnPossessClothes();
    /// Last step of leaving, when the "UnPossess" animation completes: back to the
    /// container. The animation component sets Idle afterwards.
    void EndPossess();

    // --- skills ---
    /// Runs the skill when a use is left and no possession step runs.
    void DoSkill();
    /// The skill itself; the base only raises OnUseSkill.
    virtual void RunSkill();
    /// Called when the "Jump_Start" animation completes; nothing in the base.
    virtual void RunSkillLogic();

    /// The closest touched target by straight-line distance (ties keep the first touched),
    /// or null.
    Interactable* GetClosestInteractable() const;

    /// Stops the elf's audio source.
    void StopSound();

    // --- engine hooks ---
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

protected:
    /// Every frame before anything else, for every elf that is not asleep.
    virtual void PreCheck();
    /// Every frame of the controlled elf after the ground check.
    virtual void AfterCheck();
    /// Ends a lasting skill (also when possessing begins).
    virtual void EndSkill();
    /// Plays `clip` once on the elf's source over what plays; nothing for a missing clip.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    /// True when this elf is the one under control.
    bool IsControlled() const;

private:
    friend struct ElvesControlReflection;  // registers the protected and private state
    void OnChangeStatePreProcess() {}
    void FindClosestTarget();
    void Move();
    void Fall();
    void CheckGround();
};
