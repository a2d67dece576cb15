#pragma once
// AnimationState: plays named animations of one SkeletonData on numbered tracks. Each track
// has a current entry and a queue; later tracks are applied over earlier ones, channel by
// channel. Time moves only in Update; every callback (Start, Complete, End) fires from
// Update, on the main thread, in the frame's animation step.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Anim/TrackEntry.h"
#include "Engine/Core/CallbackList.h"

namespace engine {

class Skeleton;
class SkeletonData;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    /// Drops every track and pending callback without firing anything and plays `data`
    /// from now on (used when the skeleton data is swapped).
    void Reset(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    /// Names the owner in log lines, e.g. "SkeletonAnimation 'ELVES/Fei'".
    std::string logName = "AnimationState";

    /// Speed of every track; 0 freezes the state (no time passes, no callbacks).
    float timeScale = 1;

    /// Plays `animation` on `track` now, replacing the current entry (its End fires in the
    /// next step; its pending completion never fires) and dropping the queue.
    /// Warning: returns null (one log line, nothing changes) for an unknown name.
    TrackEntryPtr SetAnimation(int track, std::string_view animation, bool loop);
    /// Queues `animation` after the last entry of `track`. `delay` > 0: seconds after the
    /// previous entry starts; `delay` <= 0: when the previous entry completes (its current
    /// loop, for a looping one), moved earlier by -delay. On an empty track it starts after
    /// max(delay, 0) seconds. Warning: null for an unknown name, as SetAnimation.
    TrackEntryPtr AddAnimation(int track, std::string_view animation, bool loop, float delay);
    /// The entry playing (or waiting out its start delay) on `track`; null when empty.
    TrackEntryPtr GetCurrent(int track) const;
    /// The same without sharing it: for reads within one call (every frame's bookkeeping).
    const TrackEntry* PeekCurrent(int track) const {
        if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
        return tracks_[track].current.get();
    }
    /// Empties one track (the current entry's End fires in the next step).
    void ClearTrack(int track);
    void ClearTracks();
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    /// Advances every track by `deltaSeconds` × timeScale and fires the callbacks that fall
    /// due. Callbacks may set, queue or clear animations, even Reset the state.
    void Update(float deltaSeconds);
    /// Poses `skeleton` from the setup pose plus every track, in track order.
    void Apply(Skeleton& skeleton) const;

    /// State-wide callbacks, called after the entry's own.
    TrackEntry::Callbacks Start, Complete, End;

private:
    enum class EventType { Start, Complete, End };
    struct Event {
        EventType type;
        TrackEntryPtr entry;
    };
    struct Track {
        TrackEntryPtr current;
        std::vector<TrackEntryPtr> queue;
    };

    TrackEntryPtr MakeEntry(int track, std::string_view animation, bool loop, const char* call);
    Track& TrackAt(int track);
    void Replace(Track& t, TrackEntryPtr next);
    void Discard(Track& t);
    void AdvanceTrack(size_t index, float delta);
    void CheckCompletion(const TrackEntryPtr& entry, float before);
    void Queue(EventType type, const TrackEntryPtr& e);
    /// Keeps an entry that left its track, to be reused once nobody holds it.
    void Retire(TrackEntryPtr e);
    void PrimeEntries();
    static constexpr size_t kRetiredKept = 8;
    /// Calls one callback list; an exception is one log line and the step goes on.
    void Fire(TrackEntry::Callbacks& list, TrackEntry& e, const char* kind);
    /// Fires queued events; false when the state was Reset meanwhile.
    bool Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
    std::vector<Event> draining_;         // the batch Drain fires (kept for its capacity)
    std::vector<TrackEntryPtr> retired_;  // entries that left their track (see Retire)
    uint64_t generation_ = 0;             // bumped by Reset
    bool updating_ = false;
};

}  // namespace engine
