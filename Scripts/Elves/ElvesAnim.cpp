/*
 * Plays the elf's animations and feeds their endings back to the controller. A state change on
 * ElvesControl calls UpDateState, which looks up the animation, picks a follow-up for the states
 * that need one and hands both to SetAnimationIfDifferent. When that entry completes, the
 * follow-up calls the controller, which may set a new state and so start the round again.
 */
#include "Scripts/Elves/ElvesAnim.h"

#include <utility>

#include "Engine/Anim/SkeletonAnimation.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/Reflect.h"
#include "Scripts/Elves/ElvesControl.h"

namespace {

// What one state plays on the state track.
struct StateAnimation {
    const char* name;  // null: the state changes nothing
    bool loop;
};

// Looping entries run until another state replaces them; the states with a follow-up in
// UpDateState are all non-looping, so their animation reaches its end once.
StateAnimation AnimationFor(ElvesState state) {
    switch (state) {
        case ElvesState::None:
            return {nullptr, false};
        case ElvesState::Idle:
            return {"Idle", true};
        case ElvesState::Run:
            return {"Run", true};
        case ElvesState::Jump_Start:
            return {"Jump_Start", false};
        case ElvesState::Jump_Air:
            return {"Jump_Air", false};
        case ElvesState::Skill:
            return {"Skill", true};
        case ElvesState::Drop1:
            return {"Jump_Drop_1", false};
        case ElvesState::Drop2:
            return {"Jump_Drop_2", false};
        case ElvesState::Possess:
            return {"Possess", false};
        case ElvesState::UnPossess:
            return {"UnPossess", false};
        case ElvesState::Land:
            return {"Jump_Land", false};
        case ElvesState::Sleep:
            return {"Sleep", true};
    }
    // A value that no case names ends here and, like None, leaves the current animation playing.
    return {nullptr, false};
}

}  // namespace

void ElvesAnim::Awake() {
    con = GetComponent<ElvesControl>();
    if (!sAnim) {
        // A designer who forgot the field most likely means the skeleton on this object.
        sAnim = GetComponent<engine::SkeletonAnimation>();
        // Only logged: the subscription below is still made, and SetAnimationIfDifferent returns
        // early without a skeleton.
        if (!sAnim)
            engine::Log::Error("ElvesAnim '" + gameObject().Path() +
                               "': field 'sAnim' names no skeleton; the elf will not animate "
                               "and cannot enter or leave clothing");
    }
    ElvesControl* control = con.Get();
    if (!control) {
        engine::Log::Error("ElvesAnim '" + gameObject().Path() +
                           "': no ElvesControl on the object; nothing to animate");
        return;
    }
    engine::Ref<ElvesAnim> self(this);
    // Subscribed before the SetState below, so that this first change already reaches UpDateState.
    // SetState ignores an equal value, so a controller already in Idle would start nothing here.
    stateToken_ = control->OnChangeState.Add([self] {
        if (ElvesAnim* anim = self.Get()) anim->UpDateState();
    });
    control->SetState(ElvesState::Idle);
}

void ElvesAnim::OnDestroy() {
    // The controller may be gone first; then there is no list left to leave.
    if (ElvesControl* control = con.Get()) control->OnChangeState.Remove(stateToken_);
}

// The event carries no value, so the state is read back from the controller.
void ElvesAnim::UpDateState() {
    ElvesControl* control = con.Get();
    if (!control) return;
    const ElvesState state = control->State();
    const StateAnimation anim = AnimationFor(state);
    if (!anim.name) return;

    // Completion actions hold a reference, never this pointer: the entry may outlive us.
    engine::Ref<ElvesAnim> self(this);
    std::function<void()> onComplete;
    switch (state) {
        case ElvesState::Jump_Start:
            onComplete = [self] {
                if (ElvesAnim* a = self.Get())
                    if (ElvesControl* c = a->con.Get()) c->RunSkillLogic();
            };
            break;
        case ElvesState::Possess:
            // BeginPossess hides the elf in the clothing, or returns it to Idle if the piece has
            // vanished meanwhile.
            onComplete = [self] {
                if (ElvesAnim* a = self.Get())
                    if (ElvesControl* c = a->con.Get()) c->BeginPossess();
            };
            break;
        case ElvesState::UnPossess:
            onComplete = [self] {
                if (ElvesAnim* a = self.Get()) a->PossessEnd();
            };
            break;
        case ElvesState::Land:
            onComplete = [self] {
                if (ElvesAnim* a = self.Get()) a->ChangeToIdle();
            };
            break;
        default:
            break;
    }
    SetAnimationIfDifferent(kStateTrack, anim.name, anim.loop, std::move(onComplete));
}

// A different name replaces the track's entry, and the old entry's follow-up goes with it; the
// controller therefore holds its state while HasPossessed is set.
void ElvesAnim::SetAnimationIfDifferent(int trackIndex, const std::string& animationName, bool loop,
                                        std::function<void()> onComplete) {
    engine::SkeletonAnimation* skeleton = sAnim.Get();
    if (!skeleton) return;
    engine::AnimationState& state = skeleton->AnimationState();
    if (engine::TrackEntryPtr current = state.GetCurrent(trackIndex);
        current && current->animationName() == animationName)
        return;  // already playing: not restarted, no second completion action
    engine::TrackEntryPtr entry = state.SetAnimation(trackIndex, animationName, loop);
    if (entry && onComplete)
        entry->Complete.Add([action = std::move(onComplete)](engine::TrackEntry&) { action(); });
}

void ElvesAnim::ChangeToIdle() {
    if (ElvesControl* control = con.Get()) control->SetState(ElvesState::Idle);
}

// EndPossess comes first, so listeners to the Idle change find the possession flags cleared and
// the elf back under its own parent.
void ElvesAnim::PossessEnd() {
    ElvesControl* control = con.Get();
    if (!control) return;
    control->EndPossess();
    control->SetState(ElvesState::Idle);
}

ENGINE_REFLECT(ElvesAnim) {
    type.State("con", &ElvesAnim::con).Field("sAnim", &ElvesAnim::sAnim);
}
