#pragma once
// Skeleton: one posed instance of a SkeletonData. Animations write the bones' local values
// and the slots' attachments and colours; UpdateWorldTransform then works out where every
// bone is, and ForEachAttachment hands the drawing code each visible sprite in draw order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Anim/Affine2D.h"
#include "Engine/Anim/SkeletonData.h"
#include "Engine/Core/FunctionRef.h"
#include "Engine/Core/Math.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    Affine2D world;  // skeleton space; valid after UpdateWorldTransform
};

struct Slot {
    const SlotData* data = nullptr;
    const AttachmentData* attachment = nullptr;  // null: nothing drawn
    Color color;
};

/// One visible attachment as the drawing code needs it.
struct AttachmentDraw {
    const std::string& sprite;  // sprite resource path
    const Affine2D& world;      // attachment space to world (or to the root given)
    Color color;                // slot colour times attachment colour times skeleton colour
    const std::string& slot;    // slot name, for messages
    int drawIndex;              // position in draw order, from 0
};

class Skeleton {
public:
    /// `data` must not be null.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    /// Placement of the whole skeleton inside its owner (flip with a negative scale).
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    /// Tint of every attachment.
    Color color;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    /// Switches the skin; attachments not in it come from the default skin. "" or "default"
    /// is the default skin. False (and nothing changes) when the skin does not exist.
    bool SetSkin(std::string_view name);
    const std::string& skinName() const;
    int skinIndex() const { return skin_; }

    /// Shows `attachment` on the slot ("" hides it). False when the slot or attachment is
    /// unknown. Note: the animation step rebuilds the pose every frame from the setup pose.
    bool SetAttachment(int slot, std::string_view attachment);

    /// Works out every bone's world matrix from the local values (parents come first).
    void UpdateWorldTransform();

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    /// Bone or slot by name; null when missing. Do not keep the pointer past the call.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    /// Calls `fn` for every slot that shows an attachment, in draw order, with the
    /// attachment's matrix mapped through `root` (the owner's world matrix).
    void ForEachAttachment(const Affine2D& root, FunctionRef<void(const AttachmentDraw&)> fn) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<const AttachmentData*> setupAttachments_;  // per slot, for the current skin
    int skin_ = 0;
};

}  // namespace engine
