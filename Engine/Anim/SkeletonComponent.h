#pragma once
// SkeletonComponent: what SkeletonAnimation (in the world) and SkeletonGraphic (in the UI)
// share: the skeleton data setting, the posed Skeleton, its AnimationState and the
// per-frame step the animation service runs after Update. Skeleton units map one to one
// onto the object's local units in ForEachAttachment; the UI draws a SkeletonGraphic with
// one skeleton unit per reference pixels per unit of its canvas (100 canvas units).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Anim/Affine2D.h"
#include "Engine/Anim/AnimationState.h"
#include "Engine/Anim/Skeleton.h"
#include "Engine/Anim/SkeletonData.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/FunctionRef.h"

namespace engine {

class SkeletonComponent : public Component {
public:
    ~SkeletonComponent() override;

    // --- designer settings ---
    /// The skeleton to show (a resource path in data, e.g. "Skeletons/Fei/Fei"). After
    /// changing it, call Initialize(true).
    std::shared_ptr<SkeletonData> skeletonDataAsset;
    /// Skin shown after initialising; empty for the default skin.
    std::string initialSkinName;
    /// Played on track 0 when initialising; empty for none.
    std::string startingAnimation;
    bool startingLoop = false;
    /// Speed of this skeleton on top of game time and the state's own time scale.
    float timeScale = 1;
    /// The same setting as startingLoop, under its other familiar name.
    bool GetLoop() const { return startingLoop; }
    void SetLoop(bool loop) { startingLoop = loop; }

    /// Runtime state for the dump: the animation on each track, "" for an empty track.
    std::vector<std::string> currentAnimations;

    // --- operations ---
    /// Builds the skeleton and resets the animation state from skeletonDataAsset, then
    /// plays startingAnimation. Without `overwrite` it does nothing once initialised.
    /// Callbacks of the old entries are dropped without firing. Safe inside callbacks.
    void Initialize(bool overwrite);
    /// True when initialised with skeleton data.
    bool IsValid() const { return skeleton_ != nullptr; }
    /// The animation state (initialising first if needed). Always usable: without
    /// skeleton data its calls log one line and do nothing. Lives as long as the component.
    engine::AnimationState& AnimationState();
    /// The posed skeleton; null without skeleton data. Warning: Initialize replaces it, so
    /// do not keep the pointer past the call.
    engine::Skeleton* Skeleton();
    const engine::Skeleton* Skeleton() const {
        PoseIfPending();
        return skeleton_.get();
    }

    /// Advances the animation by `deltaSeconds` (already scaled by game time) times
    /// timeScale and fires due callbacks. The skeleton is posed for that moment when it is
    /// next read (Skeleton(), ForEachAttachment, or before AnimationState() hands the state
    /// out): only drawing reads it, so a frame nobody draws (headless) poses nothing. The
    /// pose is worked out from the state alone (setup pose, then the tracks), so posing
    /// late gives the same bones. The animation service calls this once per frame for every
    /// active one.
    void Advance(float deltaSeconds);
    /// The seconds this component advances by in the current frame.
    virtual float FrameDelta() const;

    /// The object's world matrix (its transform), for drawing.
    Affine2D RootMatrix() const;
    /// Every visible attachment in draw order, in world space (see Skeleton::ForEachAttachment),
    /// as posed by the last animation step (or Initialize). Nothing before initialising.
    void ForEachAttachment(FunctionRef<void(const AttachmentDraw&)> fn) const;

protected:
    SkeletonComponent();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Tint applied to the whole skeleton.
    virtual Color Tint() const { return Color::white(); }

private:
    void EnsureInitialized();
    void Pose();
    void PoseIfPending() const;
    void RefreshCurrentAnimations();
    std::string LogName() const;

    std::unique_ptr<engine::Skeleton> skeleton_;
    std::unique_ptr<engine::AnimationState> state_;  // one for the component's whole life
    bool initialized_ = false;
    mutable bool posePending_ = false;  // advanced since the skeleton was last posed
};

}  // namespace engine
