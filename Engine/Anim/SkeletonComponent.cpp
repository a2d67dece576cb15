#include "Engine/Anim/SkeletonComponent.h"

#include "Engine/Anim/AnimationService.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Reflect.h"

namespace engine {

ENGINE_REFLECT(SkeletonComponent) {
    type.Field("skeletonDataAsset", &SkeletonComponent::skeletonDataAsset)
        .Field("initialSkinName", &SkeletonComponent::initialSkinName)
        .Field("startingAnimation", &SkeletonComponent::startingAnimation)
        .Field("startingLoop", &SkeletonComponent::startingLoop)
        .Property("loop", &SkeletonComponent::GetLoop, &SkeletonComponent::SetLoop)
        .Field("timeScale", &SkeletonComponent::timeScale)
        .State("currentAnimations", &SkeletonComponent::currentAnimations)
        .Method("Initialize", &SkeletonComponent::Initialize);
}

SkeletonComponent::SkeletonComponent() : state_(std::make_unique<engine::AnimationState>()) {}

SkeletonComponent::~SkeletonComponent() = default;

std::string SkeletonComponent::LogName() const {
    return TypeName() + " '" + gameObject().Path() + "'";
}

void SkeletonComponent::Awake() {
    if (skeletonDataAsset) Initialize(false);
}

void SkeletonComponent::OnEnable() {
    Runtime::Get().GetService<AnimationService>().Add(*this);
}

void SkeletonComponent::OnDisable() {
    if (auto* service = Runtime::Get().FindService<AnimationService>()) service->Remove(*this);
}

void SkeletonComponent::EnsureInitialized() {
    // Data set in code after Awake initialises on first use, as data from the scene does.
    if (!initialized_ || (!skeleton_ && skeletonDataAsset)) Initialize(true);
}

void SkeletonComponent::Initialize(bool overwrite) {
    if (initialized_ && !overwrite) return;
    initialized_ = true;
    state_->logName = LogName();
    // The state object stays: a callback running inside it may be what called us.
    state_->Reset(skeletonDataAsset);
    skeleton_.reset();
    currentAnimations.clear();
    if (!skeletonDataAsset) return;
    skeleton_ = std::make_unique<engine::Skeleton>(skeletonDataAsset);
    if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName))
        Log::Error(LogName() + ": skin \"" + initialSkinName + "\" not found in skeleton data \"" +
                   skeletonDataAsset->resourcePath + "\"; showing the default skin");
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    Pose();
}

engine::AnimationState& SkeletonComponent::AnimationState() {
    EnsureInitialized();
    PoseIfPending();  // the caller may change the state: pose what was advanced first
    return *state_;
}

engine::Skeleton* SkeletonComponent::Skeleton() {
    EnsureInitialized();
    PoseIfPending();
    return skeleton_.get();
}

float SkeletonComponent::FrameDelta() const {
    return Time::deltaTime();
}

void SkeletonComponent::Advance(float deltaSeconds) {
    EnsureInitialized();
    if (!skeleton_) return;
    state_->Update(deltaSeconds * timeScale);
    // Callbacks may have re-initialised: this reads the current skeleton. The tint is taken
    // now, as it is at this step; the bones wait for a reader (see the header).
    RefreshCurrentAnimations();
    if (!skeleton_) return;
    skeleton_->color = Tint();
    posePending_ = true;
}

void SkeletonComponent::Pose() {
    RefreshCurrentAnimations();
    if (!skeleton_) return;
    skeleton_->color = Tint();
    posePending_ = true;
    PoseIfPending();
}

void SkeletonComponent::PoseIfPending() const {
    if (!posePending_) return;
    posePending_ = false;
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::RefreshCurrentAnimations() {
    if (currentAnimations.capacity() < 4) currentAnimations.reserve(4);  // see AnimationState
    currentAnimations.resize(state_->TrackCount());
    for (int i = 0; i < state_->TrackCount(); ++i) {
        // Nearly always what it was: compare before copying (no shared entry handed out).
        const TrackEntry* e = state_->PeekCurrent(i);
        std::string& name = currentAnimations[i];
        if (!e)
            name.clear();
        else if (name != e->animationName())
            name = e->animationName();
    }
}

Affine2D SkeletonComponent::RootMatrix() const {
    const Transform& t = transform();
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 ex = t.TransformPoint({1, 0, 0});
    Vector3 ey = t.TransformPoint({0, 1, 0});
    return {ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y};
}

void SkeletonComponent::ForEachAttachment(FunctionRef<void(const AttachmentDraw&)> fn) const {
    PoseIfPending();
    if (skeleton_) skeleton_->ForEachAttachment(RootMatrix(), fn);
}

}  // namespace engine
