#include "Scripts/Elves/ElvesControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Physics/LayerMaskField.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Renderer.h"
#include "Scripts/Elves/ElvesTypesReflect.h"
#include "Scripts/GameMainData.h"
#include "Scripts/GuideSystem/GuideHook.h"
#include "Scripts/Model/ClothesControl.h"
#include "Scripts/Model/Interact/ClothesInteract.h"
#include "Scripts/Model/Interact/Interactable.h"
#include "Scripts/MoveFunction.h"
#include "Scripts/SoundPath.h"

using engine::Vector2;
using engine::Vector3;

namespace {
// Input below this walking speed (world units per second) counts as standing still.
constexpr float kWalkThreshold = 0.1f;
// Rising faster than this is a take-off, not a landing, even while the ray touches ground.
constexpr float kLandingMaxRise = 1.f;

ClipRef PossessClip() {
    SoundPath* clips = SoundPath::Instance();
    return clips ? clips->Possess : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- state

void ElvesControl::SetState(ElvesState value) {
    if (value == state) return;
    OnChangeStatePreProcess();
    state = value;
    OnChangeState.Invoke();
}

Interactable* ElvesControl::CloseInteract() const {
    return closeInteract.Get();
}

Interactable* ElvesControl::CurInteract() const {
    return curInteract.Get();
}

engine::Transform* ElvesControl::Parent() const {
    return parent.Get();
}

bool ElvesControl::IsControlled() const {
    return GameMainData::Instance().curControlElves() == this;
}

void ElvesControl::TakeControl() {
    GameMainData::Instance().SetCurControlElves(this);
}

void ElvesControl::ActiveGameObject(bool v) {
    isInteractingEnabled = v;
    gameObject().SetActive(v);
}

// ---------------------------------------------------------------- hooks

void ElvesControl::Awake() {
    initialPos = transform().position();
    CurPossessNum = MaxPossessNum;
    CurSkillNum = MaxSkillNum;
    if (engine::GameObject* elves = engine::GameObject::Find("ELVES"))
        parent = &elves->transform();
    else
        engine::Log::Warning("ElvesControl '" + gameObject().Path() +
                             "': no object named \"ELVES\"; after a possession the elf returns "
                             "to the scene root");
    rb = GetComponent<engine::Rigidbody2D>();
    jumpTime = MaxJumpTime;
    audioSource = GetComponent<engine::AudioSource>();
}

void ElvesControl::Update() {
    if (state == ElvesState::Sleep) return;
    PreCheck();
    if (!IsControlled()) return;
    // An elf that spent its last possession is still entering or inside that piece: it
    // sleeps once it has come out, not in the middle (that would drop the entering
    // animation's completion and leave it stuck, visible, with the piece never possessed).
    if (CurPossessNum == 0 && CurSkillNum == 0 && state != ElvesState::Sleep && !isPossessing)
        SetState(ElvesState::Sleep);  // the rest of this frame still runs
    FindClosestTarget();
    Move();
    Fall();
    CheckGround();
    AfterCheck();
}

void ElvesControl::PreCheck() {}
void ElvesControl::AfterCheck() {}
void ElvesControl::EndSkill() {}
void ElvesControl::RunSkillLogic() {}

void ElvesControl::RunSkill() {
    OnUseSkill.Invoke();
}

void ElvesControl::DoSkill() {
    if (CurSkillNum > 0 && !HasPossessed) RunSkill();
}

// ---------------------------------------------------------------- targets

void ElvesControl::FindClosestTarget() {
    if (interactables.empty()) return;  // closeInteract keeps its value
    closeInteract = GetClosestInteractable();
    if (Interactable* target = closeInteract.Get()) target->CanInteractSign();
}

Interactable* ElvesControl::GetClosestInteractable() const {
    Interactable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const Vector3 here = transform().position();
    for (const auto& ref : interactables) {
        Interactable* target = ref.Get();
        if (!target) continue;
        float d = Vector3::Distance(here, target->transform().position());
        if (d < bestDistance) {  // strictly: ties keep the target touched first
            bestDistance = d;
            best = target;
        }
    }
    return best;
}

void ElvesControl::OnTriggerEnter2D(engine::Collider2D& other) {
    Interactable* target = other.gameObject().GetComponent<Interactable>();
    if (!target) return;
    // Targets destroyed while touched leave empty entries; drop them here, not per frame.
    std::erase_if(interactables, [](const engine::Ref<Interactable>& r) { return r.IsNone(); });
    if (std::find(interactables.begin(), interactables.end(), target) != interactables.end())
        return;
    GameMainData& shared = GameMainData::Instance();
    if (shared.GuidePossess() && GuideHook::Exists()) {
        GuideHook::GuideTheStepOf(GuideHook::kPossess);
        shared.SetGuidePossess(false);
    }
    interactables.emplace_back(target);
}

void ElvesControl::OnTriggerExit2D(engine::Collider2D& other) {
    Interactable* target = other.gameObject().GetComponent<Interactable>();
    if (target) std::erase(interactables, engine::Ref<Interactable>(target));
    if (closeInteract.Get() == target) closeInteract = nullptr;
}

void ElvesControl::OnCollisionEnter2D(engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (other && other->CompareTag("DefeatArea")) transform().SetPosition(initialPos);
}

// ---------------------------------------------------------------- walking and ground

void ElvesControl::Move() {
    if (isPossessing) return;
    MoveFunction* input = MoveFunction::Instance();
    float x = (input ? input->move : 0.f) * speed;
    velocityX = std::fabs(x);
    if (std::fabs(x) > kWalkThreshold) {
        transform().localScale = x > 0 ? Vector3{1, 1, 1} : Vector3{-1, 1, 1};
        if (state == ElvesState::Idle || state == ElvesState::Skill || state == ElvesState::Land)
            SetState(ElvesState::Run);
        transform().Translate({x * engine::Time::deltaTime(), 0, 0});
    } else if (state == ElvesState::Run) {
        SetState(isDoingSkill ? ElvesState::Skill : ElvesState::Idle);
    }
}

void ElvesControl::Fall() {
    engine::Rigidbody2D* body = rb.Get();
    if (state == ElvesState::Drop1 && body && body->velocity().y < 0) SetState(ElvesState::Drop2);
}

void ElvesControl::CheckGround() {
    const Vector3 p = transform().position();
    const Vector2 origin{p.x, p.y - ElvesHeight};
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(origin, Vector2{0, -1}, rayDistance, groundLayer);
    // The ray in the debug view (F3 in the window): to the hit, or far down when it missed.
    if (auto* view = engine::Runtime::Get().FindService<engine::Renderer>();
        view && view->DebugLinesVisible())
        view->DrawDebugLine(origin, hit ? hit.point : origin + Vector2{0, -1000},
                            engine::Color{1, 0, 0, 1});
    engine::Rigidbody2D* body = rb.Get();
    const float vy = body ? body->velocity().y : 0.f;
    // While an entering or leaving animation plays, the ground is still tracked but the
    // state stays: replacing "UnPossess" by a drop would drop its completion, and the elf
    // would never finish leaving (it could neither walk nor possess again).
    const bool inTransition = HasPossessed;
    if (hit) {
        if (isGrounded || vy > kLandingMaxRise) return;
        isGrounded = true;
        isJumping = false;
        jumpTime = MaxJumpTime;
        if (!inTransition && state != ElvesState::Land) SetState(ElvesState::Land);
    } else if (isGrounded) {
        isGrounded = false;
        if (isJumping) return;
        jumpTime = MaxJumpTime - 1;  // walked off an edge: one jump left in the air
        if (!inTransition && state != ElvesState::Drop1) SetState(ElvesState::Drop1);
    }
}

// ---------------------------------------------------------------- possession

void ElvesControl::OnInteractPossess() {
    if (HasPossessed) return;
    if (isPossessing)
        UnPossessClothes();
    else
        PossessClothes();
}

void ElvesControl::PossessClothes() {
    Interactable* target = closeInteract.Get();
    if (!isGrounded || !target || CurPossessNum < 1) return;
    // Only clothing can be possessed; any other kind of target is not a request to enter.
    auto* clothesTarget = dynamic_cast<ClothesInteract*>(target);
    ClothesControl* clothes = clothesTarget ? clothesTarget->control.Get() : nullptr;
    if (!clothes) return;
    engine::Log::Info("剩余附身次数:" + std::to_string(CurPossessNum));
    curInteract = target;
    PlaySound(PossessClip());
    HasPossessed = true;
    isPossessing = true;
    curClothes = clothes;
    CurPossessNum -= 1;
    EndSkill();
    SetState(ElvesState::Possess);
}

void ElvesControl::BeginPossess() {
    if (!curClothes.Get()) {
        // The piece went (destroyed) while the elf was getting in: there is nothing to
        // hide in, so the elf stays where it stood, shown and under the player's control,
        // and the entry it never made is not counted.
        engine::Log::Warning("ElvesControl '" + gameObject().Path() +
                             "': the clothing was gone before the elf got in; it stays out");
        curInteract = nullptr;
        isPossessing = false;
        HasPossessed = false;
        CurPossessNum += 1;
        SetState(ElvesState::Idle);
        return;
    }
    if (Interactable* target = curInteract.Get()) target->BaseInteract();
    ActiveGameObject(false);
    HasPossessed = false;
    if (ClothesControl* clothes = curClothes.Get()) {
        engine::Transform& me = transform();
        me.SetParent(&clothes->transform(), true);
        me.localPosition = {0, me.localPosition.y, me.localPosition.z};
    }
    OnUsePossess.Invoke();
}

void ElvesControl::UnPossessClothes() {
    ClothesControl* clothes = curClothes.Get();
    // A piece at rest on the ground after a fall counts as landed: the elf may come out
    // (else it would be shut inside for the rest of the level).
    if (!clothes || (clothes->isFalling && !clothes->IsResting())) return;
    HasPossessed = true;
    clothes->isPossessed = false;
    curClothes = nullptr;
    ActiveGameObject(true);
    // After showing the elf: a hidden elf's source cannot play, the clip would be lost.
    PlaySound(PossessClip());
    SetState(ElvesState::UnPossess);
}

void ElvesControl::EndPossess() {
    isPossessing = false;
    HasPossessed = false;
    transform().SetParent(parent.Get(), true);
}

// ---------------------------------------------------------------- sound

void ElvesControl::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (engine::AudioSource* source = audioSource.Get()) source->PlayOneShot(clip);
}

void ElvesControl::StopSound() {
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
}

// ---------------------------------------------------------------- reflection

struct ElvesControlReflection {
    static void Register(engine::TypeBuilder<ElvesControl>& type) {
        using E = ElvesControl;
        type.Field("elfType", &E::elfType)
            .Field("MaxPossessNum", &E::MaxPossessNum)
            .Field("MaxSkillNum", &E::MaxSkillNum)
            .State("isPossessing", &E::isPossessing)
            .State("CurPossessNum", &E::CurPossessNum)
            .State("CurSkillNum", &E::CurSkillNum)
            .State("HasPossessed", &E::HasPossessed)
            .Field("groundLayer", &E::groundLayer)
            .Field("rayDistance", &E::rayDistance)
            .State("curClothes", &E::curClothes)
            .State("rb", &E::rb)
            .Field("ElvesHeight", &E::ElvesHeight)
            .Field("jumpForce", &E::jumpForce)
            .Field("MaxJumpTime", &E::MaxJumpTime)
            .State("jumpTime", &E::jumpTime)
            .Property("State", &E::State, &E::SetState)
            .State("initialPos", &E::initialPos)
            .Field("curTailEff", &E::curTailEff)
            .State("velocityX", &E::velocityX)
            .State("audioSource", &E::audioSource)
            .Field("SkillSpritePath", &E::SkillSpritePath)
            .State("isGrounded", &E::isGrounded)
            .State("isInteractingEnabled", &E::isInteractingEnabled)
            .State("isJumping", &E::isJumping)
            .State("isDoingSkill", &E::isDoingSkill)
            .State("interactables", &E::interactables)
            .State("closeInteract", &E::closeInteract)
            .State("curInteract", &E::curInteract)
            .State("parent", &E::parent)
            .Field("speed", &E::speed)
            .Method("OnInteractPossess", &E::OnInteractPossess)
            .Method("PossessClothes", &E::PossessClothes)
            .Method("BeginPossess", &E::BeginPossess)
            .Method("UnPossessClothes", &E::UnPossessClothes)
            .Method("EndPossess", &E::EndPossess)
            .Method("DoSkill", &E::DoSkill)
            .Method("RunSkill", &E::RunSkill)
            .Method("RunSkillLogic", &E::RunSkillLogic)
            .Method("ActiveGameObject", &E::ActiveGameObject)
            .Method("TakeControl", &E::TakeControl)
            .Method("StopSound", &E::StopSound);
    }
};

ENGINE_REFLECT(ElvesControl) {
    ElvesControlReflection::Register(type);
}
