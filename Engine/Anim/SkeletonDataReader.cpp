// Reading skeleton files (format in docs/ARCHITECTURE.md, "Skeleton data") and the resource
// loader that serves Resources::Load<SkeletonData>.
#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "Engine/Anim/SkeletonData.h"
#include "Engine/Core/Log.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/JsonRead.h"
#include "Engine/Data/ReadContext.h"
#include "Engine/Data/Reflect.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Compared with the file's "version" field; a file that omits the field is accepted.
constexpr int kSkeletonFormatVersion = 1;

/// Walks the document keeping the dotted path of the field being read, for messages.
class Reader {
public:
    // Starts with an empty field path; the methods fill it in before anything can fail.
    explicit Reader(const std::string& file) : ctx_(file, "", "") {}

    // Never returns, which is why Curve can end in a call to it without a return statement.
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) {
        ctx_.field = path;
        ctx_.Fail(problem);
    }

    // Returns `j` itself, so callers hold references into the parsed document, which must outlive
    // them. Rejecting unknown keys catches misspellings: "rotaton" would otherwise be ignored and
    // the bone would quietly keep rotation 0.
    const json& Object(const json& j, const std::string& path,
                       std::initializer_list<const char*> allowed) {
        if (!j.is_object()) Fail(path, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(),
                             [&](const char* k) { return it.key() == k; }))
                Fail(Join(path, it.key()), "unknown field");
        return j;
    }
    /// An object whose keys are names (bones, slots, attachments), not fixed fields.
    const json& Map(const json& j, const std::string& path) {
        // Checked first because `find` on a value that is not an object just reports nothing
        // found, which would make a wrong type look like absent fields.
        if (!j.is_object()) Fail(path, "expected an object of names");
        return j;
    }
    const json& Array(const json& j, const std::string& path) {
        if (!j.is_array()) Fail(path, "expected a list");
        return j;
    }
    // The fallback applies only when the key is absent. The field path is set before ReadFloat, so
    // that an error raised there names the right field.
    float Number(const json& obj, const char* key, const std::string& path, float fallback) {
        auto it = obj.find(key);
        if (it == obj.end()) return fallback;
        ctx_.field = Join(path, key);
        return ReadFloat(*it, ctx_);
    }
    // An optional text that is absent or null comes back empty, so callers cannot tell the two
    // apart. A required one must be present, be a string and hold at least one character.
    std::string Text(const json& obj, const char* key, const std::string& path, bool required) {
        auto it = obj.find(key);
        if (it == obj.end() || (!required && it->is_null())) {
            if (required) Fail(Join(path, key), "missing");
            return {};
        }
        if (!it->is_string()) Fail(Join(path, key), "expected text");
        std::string s = it->get<std::string>();
        if (required && s.empty()) Fail(Join(path, key), "must not be empty");
        return s;
    }
    // An absent colour is white, which leaves the other tints unchanged when they are multiplied.
    Color ColorField(const json& obj, const char* key, const std::string& path) {
        auto it = obj.find(key);
        if (it == obj.end()) return Color::white();
        ctx_.field = Join(path, key);
        return detail::ParseColor(*it, ctx_);
    }
    // An absent, null or empty curve counts as linear.
    CurveType Curve(const json& key, const std::string& path) {
        std::string c = Text(key, "curve", path, false);
        if (c.empty() || c == "linear") return CurveType::Linear;
        if (c == "stepped") return CurveType::Stepped;
        Fail(Join(path, "curve"), "expected \"linear\" or \"stepped\", not \"" + c + "\"");
    }

    // The top level has an empty path, so its fields get no leading dot: "version", but
    // "bones[2].x" further down.
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

private:
    // Shared by all reads; its field is overwritten each time and only means something while a
    // read is under way.
    ReadContext ctx_;
};

// Fills the bone list in file order. Bone indices are fixed from here on, and slots and animations
// refer to them.
void ReadBones(Reader& r, const json& doc, SkeletonData& out) {
    auto it = doc.find("bones");
    if (it == doc.end()) r.Fail("bones", "missing: a skeleton needs at least one bone");
    const json& list = r.Array(*it, "bones");
    if (list.empty()) r.Fail("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = Reader::Index("bones", i);
        const json& b =
            r.Object(list[i], path, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
        BoneData bone;
        bone.name = r.Text(b, "name", path, true);
        // Names must be unique because every later reference goes through FindBone, which would
        // only ever reach the first of two.
        if (out.FindBone(bone.name) >= 0)
            r.Fail(path + ".name", "bone \"" + bone.name + "\" twice");
        std::string parent = r.Text(b, "parent", path, false);
        if (!parent.empty()) {
            // The current bone is not in the list yet, so a parent always has a lower index and a
            // bone cannot be its own parent. UpdateWorldTransform relies on this to finish in a
            // single pass, and it also rules out cycles.
            bone.parent = out.FindBone(parent);
            if (bone.parent < 0)
                r.Fail(path + ".parent", "unknown bone \"" + parent + "\" (parents come first)");
        }
        bone.x = r.Number(b, "x", path, 0);
        bone.y = r.Number(b, "y", path, 0);
        bone.rotation = r.Number(b, "rotation", path, 0);
        bone.scaleX = r.Number(b, "scaleX", path, 1);
        bone.scaleY = r.Number(b, "scaleY", path, 1);
        out.bones.push_back(std::move(bone));
    }
}

// The defaults place the sprite's pivot on the bone, unrotated and at its own size.
AttachmentData ReadAttachment(Reader& r, const json& j, const std::string& name,
                              const std::string& path) {
    const json& a =
        r.Object(j, path, {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "color"});
    AttachmentData out;
    out.name = name;
    out.sprite = r.Text(a, "sprite", path, true);
    // Only the form of the path is checked here; whether the sprite exists shows when it is
    // loaded.
    if (!Resources::IsSafeRelativePath(out.sprite))
        r.Fail(path + ".sprite", "\"" + out.sprite + "\" is not a resource path");
    out.x = r.Number(a, "x", path, 0);
    out.y = r.Number(a, "y", path, 0);
    out.rotation = r.Number(a, "rotation", path, 0);
    out.scaleX = r.Number(a, "scaleX", path, 1);
    out.scaleY = r.Number(a, "scaleY", path, 1);
    out.color = r.ColorField(a, "color", path);
    // Worked out once, since the data is shared and does not change afterwards. Code that alters
    // the offsets must rebuild this matrix, because drawing reads only the matrix.
    out.local = Affine2D::FromTRS(out.x, out.y, out.rotation, out.scaleX, out.scaleY);
    return out;
}

// Fills the map of one slot in one skin; an empty object is allowed and leaves it empty.
void ReadAttachments(Reader& r, const json& j, const std::string& path, AttachmentMap& out) {
    r.Map(j, path);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key().empty()) r.Fail(path, "an attachment needs a name");
        // The map key and the attachment's own name are the same text, which SetAttachment depends
        // on when it compares names instead of searching the map.
        out[it.key()] = ReadAttachment(r, it.value(), it.key(), Reader::Join(path, it.key()));
    }
}

// Fills the slot list and the default skin side by side, so that slot i's attachments are in
// skins[0].slots[i].
void ReadSlots(Reader& r, const json& doc, SkeletonData& out) {
    // Added even when the file has no slots, because skin 0 must exist: it is the fallback in
    // FindAttachment and the skin a new skeleton starts with.
    out.skins.push_back(SkinData{"default", {}});
    auto it = doc.find("slots");
    if (it == doc.end()) return;
    const json& list = r.Array(*it, "slots");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string path = Reader::Index("slots", i);
        const json& s =
            r.Object(list[i], path, {"name", "bone", "attachment", "color", "attachments"});
        SlotData slot;
        slot.name = r.Text(s, "name", path, true);
        if (out.FindSlot(slot.name) >= 0)
            r.Fail(path + ".name", "slot \"" + slot.name + "\" twice");
        std::string bone = r.Text(s, "bone", path, true);
        slot.bone = out.FindBone(bone);
        if (slot.bone < 0) r.Fail(path + ".bone", "unknown bone \"" + bone + "\"");
        slot.attachment = r.Text(s, "attachment", path, false);
        slot.color = r.ColorField(s, "color", path);
        // Every slot gets a map, even without attachments, to keep the indices in step. The
        // reference is good only until the next slot is added, as the vector may then move.
        auto& attachments = out.skins[0].slots.emplace_back();
        if (auto a = s.find("attachments"); a != s.end())
            ReadAttachments(r, *a, path + ".attachments", attachments);
        out.slots.push_back(std::move(slot));
    }
}

// Needs the finished slot list. A skin may list just some of the slots; the rest keep empty maps
// and fall back to the default skin.
void ReadSkins(Reader& r, const json& doc, SkeletonData& out) {
    auto it = doc.find("skins");
    if (it != doc.end()) {
        r.Map(*it, "skins");
        // The JSON library iterates object keys in sorted order, not file order: skins written as
        // "red", "blue" get the indices 2 and 1. Refer to skins by name, since adding one can
        // shift the others.
        for (auto s = it->begin(); s != it->end(); ++s) {
            std::string path = Reader::Join("skins", s.key());
            if (s.key().empty() || s.key() == "default")
                r.Fail(path, "a skin needs a name other than \"default\"");
            // Sized for all slots up front, because lookups index this list by slot without
            // checking its length.
            SkinData skin{s.key(), std::vector<AttachmentMap>(out.slots.size())};
            r.Map(s.value(), path);
            for (auto slot = s->begin(); slot != s->end(); ++slot) {
                int index = out.FindSlot(slot.key());
                std::string slotPath = Reader::Join(path, slot.key());
                if (index < 0) r.Fail(slotPath, "unknown slot \"" + slot.key() + "\"");
                ReadAttachments(r, slot.value(), slotPath, skin.slots[index]);
            }
            out.skins.push_back(std::move(skin));
        }
    }
    // The setup attachment must exist in the default skin so that every skin shows something.
    for (size_t i = 0; i < out.slots.size(); ++i) {
        // FindAttachment falls back to skin 0, so with this check a named setup attachment is
        // found whatever the skin.
        const std::string& a = out.slots[i].attachment;
        if (!a.empty() && !out.skins[0].slots[i].count(a))
            r.Fail(Reader::Index("slots", i) + ".attachment",
                   "no attachment \"" + a + "\" in this slot's attachments");
    }
}

/// Checks that keys come in time order and returns the last key's time.
template <class K>
float CheckKeyOrder(Reader& r, const std::vector<K>& keys, const std::string& path) {
    // Equal times pass, which allows a sudden jump: with keys at 0, 1, 1 and 2, the value runs
    // towards the second key and from time 1 on starts at the third. The sampling code's binary
    // search needs this order.
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].time < keys[i - 1].time)
            r.Fail(Reader::Index(path, i) + ".time", "keys must be in time order");
    return keys.empty() ? 0.f : keys.back().time;
}

// A key without a time counts as 0, so leaving it out on any key that follows a later time fails
// the order check.
float KeyTime(Reader& r, const json& k, const std::string& path) {
    float t = r.Number(k, "time", path, 0);
    if (t < 0) r.Fail(path + ".time", "must not be negative");
    return t;
}

// Reads one channel. `defaultValue` is the value that leaves the setup pose unchanged: 0 where
// keys are added, 1 for scale, where they multiply. `lastTime` is only ever raised, so one
// variable can collect the latest key across many channels.
std::vector<BoneKey> ReadBoneKeys(Reader& r, const json& j, const std::string& path, bool rotate,
                                  float defaultValue, float& lastTime) {
    std::vector<BoneKey> keys;
    const json& list = r.Array(j, path);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string kp = Reader::Index(path, i);
        // Rotation keys use "angle" and reject "x" and "y"; the other channels do the reverse.
        const json& k = rotate ? r.Object(list[i], kp, {"time", "angle", "curve"})
                               : r.Object(list[i], kp, {"time", "x", "y", "curve"});
        BoneKey key;
        key.time = KeyTime(r, k, kp);
        if (rotate) {
            // The angle is stored in `x`, and `y` stays 0 because Apply does not read it for
            // rotation.
            key.x = r.Number(k, "angle", kp, defaultValue);
        } else {
            key.x = r.Number(k, "x", kp, defaultValue);
            key.y = r.Number(k, "y", kp, defaultValue);
        }
        key.curve = r.Curve(k, kp);
        keys.push_back(key);
    }
    lastTime = std::max(lastTime, CheckKeyOrder(r, keys, path));
    return keys;
}

// Turns names into bone and slot indices, so playback does not search for them. Needs the bones,
// slots and skins to be complete.
void ReadAnimation(Reader& r, const std::string& name, const json& j, SkeletonData& data) {
    std::string path = Reader::Join("animations", name);
    const json& a = r.Object(j, path, {"duration", "bones", "slots"});
    Animation anim;
    anim.name = name;
    // Collects the time of the last key over all channels, as the default duration.
    float lastKey = 0;
    if (auto bones = a.find("bones"); bones != a.end()) {
        std::string bp = path + ".bones";
        r.Map(*bones, bp);
        for (auto b = bones->begin(); b != bones->end(); ++b) {
            std::string tp = Reader::Join(bp, b.key());
            BoneTimeline tl;
            tl.bone = data.FindBone(b.key());
            if (tl.bone < 0) r.Fail(tp, "unknown bone \"" + b.key() + "\"");
            const json& ch = r.Object(b.value(), tp, {"rotate", "translate", "scale"});
            if (auto c = ch.find("rotate"); c != ch.end())
                tl.rotate = ReadBoneKeys(r, *c, tp + ".rotate", true, 0, lastKey);
            if (auto c = ch.find("translate"); c != ch.end())
                tl.translate = ReadBoneKeys(r, *c, tp + ".translate", false, 0, lastKey);
            if (auto c = ch.find("scale"); c != ch.end())
                tl.scale = ReadBoneKeys(r, *c, tp + ".scale", false, 1, lastKey);
            anim.bones.push_back(std::move(tl));
        }
    }
    if (auto slots = a.find("slots"); slots != a.end()) {
        std::string sp = path + ".slots";
        r.Map(*slots, sp);
        for (auto s = slots->begin(); s != slots->end(); ++s) {
            std::string tp = Reader::Join(sp, s.key());
            SlotTimeline tl;
            tl.slot = data.FindSlot(s.key());
            if (tl.slot < 0) r.Fail(tp, "unknown slot \"" + s.key() + "\"");
            const json& ch = r.Object(s.value(), tp, {"attachment", "color"});
            if (auto c = ch.find("attachment"); c != ch.end()) {
                std::string cp = tp + ".attachment";
                const json& list = r.Array(*c, cp);
                for (size_t i = 0; i < list.size(); ++i) {
                    std::string kp = Reader::Index(cp, i);
                    const json& k = r.Object(list[i], kp, {"time", "name"});
                    AttachmentKey key{KeyTime(r, k, kp), r.Text(k, "name", kp, false)};
                    // An empty name hides the slot and needs no lookup. Any other is accepted if
                    // at least one skin has it for this slot, since the skin worn during playback
                    // is not known here.
                    bool known = key.name.empty();
                    for (size_t skin = 0; skin < data.skins.size() && !known; ++skin)
                        known = data.skins[skin].slots[tl.slot].count(key.name) > 0;
                    if (!known)
                        r.Fail(kp + ".name",
                               "no attachment \"" + key.name + "\" in slot \"" + s.key() + "\"");
                    tl.attachment.push_back(std::move(key));
                }
                lastKey = std::max(lastKey, CheckKeyOrder(r, tl.attachment, cp));
            }
            if (auto c = ch.find("color"); c != ch.end()) {
                std::string cp = tp + ".color";
                const json& list = r.Array(*c, cp);
                for (size_t i = 0; i < list.size(); ++i) {
                    std::string kp = Reader::Index(cp, i);
                    const json& k = r.Object(list[i], kp, {"time", "color", "curve"});
                    // Values in braces are evaluated left to right, so with several faults in one
                    // key the time is reported first.
                    tl.color.push_back(
                        ColorKey{KeyTime(r, k, kp), r.ColorField(k, "color", kp), r.Curve(k, kp)});
                }
                lastKey = std::max(lastKey, CheckKeyOrder(r, tl.color, cp));
            }
            anim.slots.push_back(std::move(tl));
        }
    }
    // With channels ending at 0.8 and 1.2 and no duration written, this gives 1.2; without keys it
    // gives 0. A written duration wins even if it differs from the last key. When it is longer,
    // the last keys hold their values to the end.
    anim.duration = r.Number(a, "duration", path, lastKey);
    if (anim.duration < 0) r.Fail(path + ".duration", "must not be negative");
    data.animations.push_back(std::move(anim));
}

// Every failure handled here becomes one log line and a null result, so a broken file does not
// throw at whoever asked for the resource.
std::shared_ptr<Asset> LoadSkeletonFile(const std::string& file) {
    auto text = Resources::ReadFile(file);
    if (!text) {
        Log::Error("Skeleton data " + file + ": cannot read the file");
        return nullptr;
    }
    try {
        // Only DataError is caught; other exceptions pass through to the caller.
        return ReadSkeletonData(*text, file);
    } catch (const DataError& e) {
        Log::Error(std::string("Skeleton data ") + e.what());
        return nullptr;
    }
}

// Registers the loader while static objects are initialised. The comma expression makes the call
// and then yields true, just to give the constant a value.
[[maybe_unused]] const bool g_skeletonLoaderRegistered =
    (Resources::RegisterLoader<SkeletonData>({".json"}, LoadSkeletonFile), true);

}  // namespace

// The sections are read in a fixed order, whatever their order in the file, because each one looks
// up names from those before it. A failure throws before anything is returned, so a caller never
// sees half-read data.
std::shared_ptr<SkeletonData> ReadSkeletonData(const std::string& text, const std::string& file) {
    json doc = ParseDataFile(text, file);
    Reader r(file);
    // The root has an empty path, so messages name its fields directly.
    r.Object(doc, "", {"version", "bones", "slots", "skins", "animations"});
    if (auto v = doc.find("version"); v != doc.end())
        if (JsonInt<int>(*v) != kSkeletonFormatVersion)
            r.Fail("version", "this build reads version " + std::to_string(kSkeletonFormatVersion));
    auto data = std::make_shared<SkeletonData>();
    ReadBones(r, doc, *data);
    ReadSlots(r, doc, *data);
    ReadSkins(r, doc, *data);
    // Animations are optional, and like skins they are stored sorted by name, not in file order.
    if (auto anims = doc.find("animations"); anims != doc.end()) {
        r.Map(*anims, "animations");
        for (auto a = anims->begin(); a != anims->end(); ++a) {
            if (a.key().empty()) r.Fail("animations", "an animation needs a name");
            ReadAnimation(r, a.key(), a.value(), *data);
        }
    }
    return data;
}

}  // namespace engine
