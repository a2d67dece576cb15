#include "Engine/Anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Engine/Anim/Skeleton.h"
#include "Engine/Anim/SkeletonData.h"
#include "Engine/Core/Log.h"

namespace engine {
namespace {
// Tracks are a short list indexed by number; a wild index is a bug, not a wish for memory.
constexpr int kMaxTracks = 64;
}  // namespace

// ---------------------------------------------------------------- TrackEntry

TrackEntry::TrackEntry(std::shared_ptr<const SkeletonData> data, const Animation& animation,
                       int track, bool loop_)
    : loop(loop_), data_(std::move(data)), animation_(&animation), track_(track) {}

const std::string& TrackEntry::animationName() const {
    return animation_->name;
}

float TrackEntry::duration() const {
    return animation_->duration;
}

float TrackEntry::AnimationTime() const {
    float d = duration();
    if (loop && d > 0) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

void TrackEntry::Reuse(const Animation& animation, int track, bool loop_) {
    DropCallbacks();
    loop = loop_;
    timeScale = 1;
    trackTime = 0;
    animation_ = &animation;
    track_ = track;
    delay_ = 0;
    started_ = false;
    active_ = true;
    cancelled_ = false;
    completions_ = 0;
}

void TrackEntry::DropCallbacks() {
    // Callbacks often hold on to their own entry; dropping them breaks that cycle.
    Start.Clear();
    Complete.Clear();
    End.Clear();
}

// ---------------------------------------------------------------- AnimationState

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    tracks_.reserve(4);  // a second track used for the first time in play (a wink) fits
    PrimeEntries();
}

void AnimationState::PrimeEntries() {
    // Entries made with the skeleton, ready for the first animations set in play.
    if (!data_ || data_->animations.empty()) return;
    for (int i = 0; i < 4; ++i)
        Retire(std::make_shared<TrackEntry>(data_, data_->animations.front(), 0, false));
}

AnimationState::~AnimationState() {
    Reset(nullptr);
}

void AnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
    ++generation_;
    auto drop = [](const TrackEntryPtr& e) {
        if (!e) return;
        e->active_ = false;
        e->cancelled_ = true;
        e->DropCallbacks();
    };
    for (Track& t : tracks_) {
        drop(t.current);
        for (auto& q : t.queue) drop(q);
    }
    for (Event& ev : events_) drop(ev.entry);
    tracks_.clear();
    events_.clear();
    retired_.clear();
    data_ = std::move(data);
    PrimeEntries();
}

TrackEntryPtr AnimationState::MakeEntry(int track, std::string_view animation, bool loop,
                                        const char* call) {
    auto fail = [&](const std::string& problem) {
        Log::Error(logName + ": " + call + "(" + std::to_string(track) + ", \"" +
                   std::string(animation) + "\"): " + problem);
        return nullptr;
    };
    if (track < 0 || track >= kMaxTracks)
        return fail("no track " + std::to_string(track) + " (tracks are 0 to " +
                    std::to_string(kMaxTracks - 1) + ")");
    if (!data_) return fail("no skeleton data");
    const Animation* a = data_->FindAnimation(animation);
    if (!a) return fail("animation not found in skeleton data \"" + data_->resourcePath + "\"");
    // An entry nobody holds any more (no track, event or caller's handle) is made new again:
    // an elf changing between walking and standing allocates nothing.
    for (TrackEntryPtr& old : retired_)
        if (old.use_count() == 1 && old->data_ == data_) {
            TrackEntryPtr e = std::move(old);
            std::erase(retired_, nullptr);
            e->Reuse(*a, track, loop);
            return e;
        }
    return std::make_shared<TrackEntry>(data_, *a, track, loop);
}

void AnimationState::Retire(TrackEntryPtr e) {
    if (retired_.capacity() == 0) retired_.reserve(kRetiredKept);
    if (retired_.size() == kRetiredKept) retired_.erase(retired_.begin());  // the oldest
    retired_.push_back(std::move(e));
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(track + 1);
    return tracks_[track];
}

void AnimationState::Replace(Track& t, TrackEntryPtr next) {
    if (TrackEntryPtr old = std::move(t.current)) {
        old->active_ = false;
        old->cancelled_ = true;
        if (old->started_)
            Queue(EventType::End, old);
        else
            old->DropCallbacks();
        Retire(std::move(old));
    }
    t.current = std::move(next);
}

void AnimationState::Discard(Track& t) {
    for (auto& q : t.queue) {
        q->active_ = false;
        q->cancelled_ = true;
        q->DropCallbacks();
        Retire(std::move(q));
    }
    t.queue.clear();
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    TrackEntryPtr e = MakeEntry(track, animation, loop, "SetAnimation");
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    Discard(t);
    Replace(t, e);
    return e;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view animation, bool loop,
                                           float delay) {
    TrackEntryPtr e = MakeEntry(track, animation, loop, "AddAnimation");
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        e->delay_ = std::max(delay, 0.f);
        t.current = e;
        return e;
    }
    if (delay <= 0) {
        // After the previous entry completes: the end of a non-looping one (now, if it is
        // already holding its last pose), or the end of the loop a looping one is in.
        float d = last->duration();
        float end = last->trackTime;
        if (d > 0)
            end = last->loop ? d * (1 + std::floor(last->trackTime / d))
                             : std::max(d, last->trackTime);
        delay = std::max(delay + end, 0.f);
    }
    e->delay_ = delay;
    t.queue.push_back(e);
    return e;
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track].current;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[track];
    Discard(t);
    Replace(t, nullptr);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

void AnimationState::Queue(EventType type, const TrackEntryPtr& e) {
    events_.push_back(Event{type, e});
}

void AnimationState::Fire(TrackEntry::Callbacks& list, TrackEntry& e, const char* kind) {
    try {
        list.Invoke(e);
    } catch (const std::exception& ex) {
        Log::Error(logName + ": exception in a " + kind + " callback of \"" + e.animationName() +
                   "\": " + ex.what());
    } catch (...) {
        Log::Error(logName + ": exception in a " + kind + " callback of \"" + e.animationName() +
                   "\"");
    }
}

bool AnimationState::Drain() {
    const uint64_t generation = generation_;
    while (!events_.empty()) {
        // The batch and the queue trade buffers, so both keep their capacity and a steady
        // step allocates nothing.
        std::vector<Event> batch = std::move(draining_);
        batch.clear();
        batch.swap(events_);
        auto keep = [&] {
            batch.clear();
            draining_ = std::move(batch);
        };
        for (size_t i = 0; i < batch.size(); ++i) {
            if (generation_ != generation) {
                // A callback reset the state: what is left never fires.
                for (size_t j = i; j < batch.size(); ++j) batch[j].entry->DropCallbacks();
                keep();
                return false;
            }
            TrackEntry& e = *batch[i].entry;
            switch (batch[i].type) {
                case EventType::Start:
                    Fire(e.Start, e, "Start");
                    Fire(Start, e, "Start");
                    break;
                case EventType::Complete:
                    if (e.cancelled_) break;  // replaced before its completion was delivered
                    ++e.completions_;
                    Fire(e.Complete, e, "Complete");
                    Fire(Complete, e, "Complete");
                    break;
                case EventType::End:
                    Fire(e.End, e, "End");
                    Fire(End, e, "End");
                    e.DropCallbacks();
                    break;
            }
        }
        keep();
    }
    return generation_ == generation;
}

void AnimationState::CheckCompletion(const TrackEntryPtr& entry, float before) {
    const TrackEntry& e = *entry;
    float d = e.duration();
    bool complete;
    if (d <= 0)
        complete = e.loop ? e.trackTime > before : e.completions_ == 0;
    else if (e.loop)
        complete = std::floor(e.trackTime / d) > std::floor(before / d);
    else
        complete = before < d && e.trackTime >= d;
    // At most one completion per step, however many loops a long step crosses.
    if (complete) Queue(EventType::Complete, entry);
}

void AnimationState::AdvanceTrack(size_t index, float delta) {
    TrackEntryPtr e = tracks_[index].current;
    if (!e) return;
    float step = delta * std::max(e->timeScale, 0.f);
    if (!e->started_) {
        if (e->delay_ > 0) {
            e->delay_ -= step;
            if (e->delay_ > 0) return;
            step = -e->delay_;
            e->delay_ = 0;
        }
        e->started_ = true;
        Queue(EventType::Start, e);
    }
    for (;;) {
        float before = e->trackTime;
        e->trackTime += step;
        CheckCompletion(e, before);
        if (!Drain()) return;
        // A callback may have replaced or cleared this track: then its new entry waits for
        // the next step.
        if (index >= tracks_.size() || tracks_[index].current != e) return;
        auto& queue = tracks_[index].queue;
        if (queue.empty() || e->trackTime < queue.front()->delay_) return;

        // Hand over to the queued entry; the time past the hand-over point carries on.
        TrackEntryPtr next = queue.front();
        queue.erase(queue.begin());
        float spare = e->trackTime - next->delay_;
        float spareSeconds = e->timeScale > 0 ? spare / e->timeScale : 0;
        e->active_ = false;
        Queue(EventType::End, e);
        Retire(e);
        next->delay_ = 0;
        next->started_ = true;
        tracks_[index].current = next;
        Queue(EventType::Start, next);
        e = next;
        step = spareSeconds * std::max(e->timeScale, 0.f);
    }
}

void AnimationState::Update(float deltaSeconds) {
    if (updating_) {
        Log::Warning(logName + ": Update called from one of its own callbacks; ignored");
        return;
    }
    updating_ = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{updating_};

    if (!Drain()) return;  // End callbacks of entries replaced since the last step
    float delta = std::max(deltaSeconds, 0.f) * std::max(timeScale, 0.f);
    // Index loop: callbacks may add tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const uint64_t generation = generation_;
        AdvanceTrack(i, delta);
        if (generation_ != generation) return;
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetToSetupPose();
    if (!data_ || &skeleton.data() != data_.get()) return;  // poses only its own skeleton data
    for (const Track& t : tracks_) {
        const TrackEntry* e = t.current.get();
        if (!e || (!e->started_ && e->delay_ > 0)) continue;
        e->animation().Apply(skeleton, e->AnimationTime());
    }
}

}  // namespace engine
