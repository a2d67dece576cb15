/*
 * Turns shared skeleton data into one pose that can be drawn. Bones and slots hold raw pointers
 * into the data, which the shared pointer keeps alive. Callers write local bone values,
 * attachments and colours, then call UpdateWorldTransform before ForEachAttachment reads the
 * matrices. A changed bone value or placement does not reach the drawing until that call.
 */
#include "Engine/Anim/Skeleton.h"

#include <stdexcept>

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) throw std::invalid_argument("Skeleton needs skeleton data");
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    // Has to come after the slots are sized, since it looks up one setup attachment for each of
    // them.
    SetSkin("");  // also the slots' setup pose
    SetBonesToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = slots_[i].data->color;
        slots_[i].attachment = setupAttachments_[i];
    }
}

// Looks up the setup attachments once per skin change, so that a later pose reset only copies
// pointers. Attachments and colours set on the slots before the call are lost.
bool Skeleton::SetSkin(std::string_view name) {
    int index = name.empty() ? 0 : data_->FindSkin(name);
    if (index < 0) return false;
    skin_ = index;
    setupAttachments_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i)
        setupAttachments_[i] =
            data_->FindAttachment(skin_, static_cast<int>(i), data_->slots[i].attachment);
    SetSlotsToSetupPose();
    return true;
}

const std::string& Skeleton::skinName() const {
    return data_->skins[skin_].name;
}

bool Skeleton::SetAttachment(int slot, std::string_view attachment) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return false;
    Slot& s = slots_[slot];
    if (attachment.empty()) {
        s.attachment = nullptr;
        return true;
    }
    // Saves the map lookup when the name is already shown. This stays right across skins because
    // SetSkin replaces every slot's attachment.
    if (s.attachment && s.attachment->name == attachment) return true;
    const AttachmentData* a = data_->FindAttachment(skin_, slot, attachment);
    if (!a) return false;
    s.attachment = a;
    return true;
}

// With the skeleton at x 10, a root bone at x 2 and its child at x 3, unrotated and unscaled, the
// bones end up at 12 and 15.
void Skeleton::UpdateWorldTransform() {
    Affine2D root = Affine2D::FromTRS(x, y, 0, scaleX, scaleY);
    for (Bone& b : bones_) {
        Affine2D local = Affine2D::FromTRS(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        // Parents are listed before their children, so their world matrix is already new.
        b.world = (b.data->parent >= 0 ? bones_[b.data->parent].world : root) * local;
    }
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::ForEachAttachment(const Affine2D& root,
                                 FunctionRef<void(const AttachmentDraw&)> fn) const {
    int drawIndex = 0;
    for (const Slot& s : slots_) {
        if (!s.attachment) continue;
        // Applied from right to left: attachment to bone, bone to skeleton, skeleton to root. The
        // callback receives a reference to this local, so it must copy what it wants to keep.
        Affine2D world = root * bones_[s.data->bone].world * s.attachment->local;
        Color tint = s.color * s.attachment->color * color;
        fn(AttachmentDraw{s.attachment->sprite, world, tint, s.data->name, drawIndex++});
    }
}

}  // namespace engine
