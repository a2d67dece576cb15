/*
 * Answers lookups by name in the skeleton data and poses a skeleton from an animation's keys. For
 * each channel, Apply finds the keys around the time, blends them and combines the result with the
 * setup value. Channels without a key at or before that time are not written, so whatever the
 * skeleton held there stays. Only local values change; the caller still has to run
 * UpdateWorldTransform.
 */
#include "Engine/Anim/SkeletonData.h"

#include <algorithm>

#include "Engine/Anim/Skeleton.h"

namespace engine {
namespace {

// A linear search that returns the first match, so callers should keep the index rather than look
// it up in inner loops.
template <class V>
int IndexByName(const V& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

/// The last key at or before `time`; null before the first key (the setup value stays).
template <class K>
const K* KeyAtOrBefore(const std::vector<K>& keys, float time, const K** next) {
    // Finds the first key later than `time`, which needs keys sorted by time. With keys at 0.5 and
    // 1.5, time 0.2 gives null, 1.0 gives the first key with the second as next, and 2.0 gives the
    // last with no next. Of keys sharing one time, the last wins.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const K& k) { return t < k.time; });
    *next = after == keys.end() ? nullptr : &*after;
    return after == keys.begin() ? nullptr : &*(after - 1);
}

/// How far `time` is from key `k` towards `next`, honouring the key's curve.
template <class K>
float Blend(const K& k, const K* next, float time) {
    if (!next || k.curve == CurveType::Stepped) return 0;
    float span = next->time - k.time;
    // Keys at 1 and 3 give 0.25 at time 1.5.
    return span > 0 ? Mathf::Clamp01((time - k.time) / span) : 1;
}

// Returns false without touching `x` and `y` when no key applies yet. Angles blend as plain
// numbers: halfway from 350 to 10 is 180.
bool SampleBone(const std::vector<BoneKey>& keys, float time, float& x, float& y) {
    if (keys.empty()) return false;
    const BoneKey* next = nullptr;
    const BoneKey* k = KeyAtOrBefore(keys, time, &next);
    if (!k) return false;
    float t = Blend(*k, next, time);
    x = next ? Mathf::LerpUnclamped(k->x, next->x, t) : k->x;
    y = next ? Mathf::LerpUnclamped(k->y, next->y, t) : k->y;
    return true;
}

}  // namespace

int SkeletonData::FindBone(std::string_view name) const {
    return IndexByName(bones, name);
}
int SkeletonData::FindSlot(std::string_view name) const {
    return IndexByName(slots, name);
}
int SkeletonData::FindSkin(std::string_view name) const {
    return IndexByName(skins, name);
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    int i = IndexByName(animations, name);
    return i < 0 ? nullptr : &animations[i];
}

const AttachmentData* SkeletonData::FindAttachment(int skin, int slot,
                                                   std::string_view name) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size() || name.empty()) return nullptr;
    // The given skin comes first, then the default one; for skin 0 both passes search the same
    // map.
    for (int s : {skin, 0}) {
        if (s < 0 || static_cast<size_t>(s) >= skins.size()) continue;
        const auto& map = skins[s].slots[slot];
        auto it = map.find(name);
        if (it != map.end()) return &it->second;
    }
    return nullptr;
}

void Animation::Apply(Skeleton& skeleton, float time) const {
    auto& bonesOut = skeleton.bones();
    for (const BoneTimeline& tl : bones) {
        Bone& bone = bonesOut[tl.bone];
        const BoneData& setup = *bone.data;
        float x = 0, y = 0;
        // Starts from the setup value, not the current one, so applying twice does not add up.
        if (SampleBone(tl.rotate, time, x, y)) bone.rotation = setup.rotation + x;
        if (SampleBone(tl.translate, time, x, y)) {
            bone.x = setup.x + x;
            bone.y = setup.y + y;
        }
        if (SampleBone(tl.scale, time, x, y)) {
            bone.scaleX = setup.scaleX * x;
            bone.scaleY = setup.scaleY * y;
        }
    }
    auto& slotsOut = skeleton.slots();
    for (const SlotTimeline& tl : slots) {
        if (!tl.attachment.empty()) {
            const AttachmentKey* next = nullptr;
            // Attachments never blend; a name that neither the current nor the default skin has
            // leaves the slot as it was.
            if (const AttachmentKey* k = KeyAtOrBefore(tl.attachment, time, &next))
                skeleton.SetAttachment(tl.slot, k->name);
        }
        if (!tl.color.empty()) {
            const ColorKey* next = nullptr;
            if (const ColorKey* k = KeyAtOrBefore(tl.color, time, &next))
                slotsOut[tl.slot].color =
                    next ? Color::Lerp(k->color, next->color, Blend(*k, next, time)) : k->color;
        }
    }
}

}  // namespace engine
