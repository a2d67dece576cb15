#pragma once
// SkeletonData: the shared, immutable description of one skeleton (bones, slots with their
// sprite attachments, skins and named animations), loaded from a JSON file by resource path,
// e.g. Resources::Load<SkeletonData>("Skeletons/Fei/Fei"). The file format is described in
// docs/ARCHITECTURE.md ("Skeleton data"). Poses live in Skeleton; playback in AnimationState.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Anim/Affine2D.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Math.h"

namespace engine {

class Skeleton;

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone (always listed earlier); -1 for a root
    float x = 0, y = 0;
    float rotation = 0;  // degrees
    float scaleX = 1, scaleY = 1;
};

/// A sprite drawn on a slot, placed relative to the slot's bone.
struct AttachmentData {
    std::string name;
    std::string sprite;  // sprite resource path, e.g. "Sprites/Elves/Fei/head"
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Color color;
    Affine2D local;  // the offset above as a matrix
};

/// A drawing place on a bone. Slots are kept in draw order (first drawn first).
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty for none
    Color color;
};

/// Lets attachment maps be searched by string_view without building a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using AttachmentMap = std::unordered_map<std::string, AttachmentData, NameHash, std::equal_to<>>;

/// Attachments by slot and name. The default skin holds those listed in the slots.
struct SkinData {
    std::string name;
    std::vector<AttachmentMap> slots;  // by slot index
};

enum class CurveType { Linear, Stepped };

/// One key of a bone channel. Rotation uses `x` only. The curve shapes the way to the next key.
struct BoneKey {
    float time = 0;
    float x = 0, y = 0;
    CurveType curve = CurveType::Linear;
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: hide the slot
};

struct ColorKey {
    float time = 0;
    Color color;
    CurveType curve = CurveType::Linear;
};

/// Keys for one bone. Rotation adds to the setup rotation, translation adds to the setup
/// position, scale multiplies the setup scale.
struct BoneTimeline {
    int bone = 0;
    std::vector<BoneKey> rotate, translate, scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;

    /// Poses `skeleton` at `time` seconds into the animation (clamped to its keys): every
    /// channel this animation keys is set from the setup pose; others are left alone.
    void Apply(Skeleton& skeleton, float time) const;
};

class SkeletonData : public Asset {
public:
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;  // [0] is "default"
    std::vector<Animation> animations;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    /// Skin index by name; -1 when missing.
    int FindSkin(std::string_view name) const;
    /// Animation by name; null when missing.
    const Animation* FindAnimation(std::string_view name) const;
    /// The attachment of this slot in `skin`, falling back to the default skin; null if none.
    const AttachmentData* FindAttachment(int skin, int slot, std::string_view name) const;
};

/// Reads a skeleton file's text. Throws DataError naming `file` and the faulty field.
std::shared_ptr<SkeletonData> ReadSkeletonData(const std::string& text, const std::string& file);

}  // namespace engine
