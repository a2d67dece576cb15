#pragma once
// TrackEntry: one animation played (or waiting to play) on a track of an AnimationState.
// Entries are handed out as std::shared_ptr: a handle stays safe to read after the entry
// was replaced or its state destroyed; it then simply no longer plays (IsActive() false).

#include <memory>
#include <string>

#include "Engine/Core/CallbackList.h"

namespace engine {

class Animation;
class SkeletonData;

class TrackEntry {
public:
    using Callbacks = CallbackList<TrackEntry&>;

    TrackEntry(std::shared_ptr<const SkeletonData> data, const Animation& animation, int track,
               bool loop);

    const std::string& animationName() const;
    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return track_; }
    /// Length of the animation, in seconds of animation time.
    float duration() const;

    /// Replays from the start at each end instead of holding the last pose.
    bool loop = false;
    /// Speed of this entry on top of the state's time scale; 0 holds it.
    float timeScale = 1;
    /// Seconds this entry has played (its own time, after timeScale).
    float trackTime = 0;
    /// Where the pose is taken: trackTime wrapped (loop) or held at the end.
    float AnimationTime() const;

    /// For a queued entry: the previous entry's trackTime at which this one takes over.
    /// For a current entry that has not started yet: seconds left before it starts.
    float delay() const { return delay_; }
    /// True once the entry has begun playing (its Start callbacks were queued).
    bool IsStarted() const { return started_; }
    /// True while the entry is current or queued on its track.
    bool IsActive() const { return active_; }
    /// True after a non-looping entry reached its end, or a looping one its first loop.
    bool IsComplete() const { return completions_ > 0; }

    /// Called when the entry starts playing.
    Callbacks Start;
    /// Called once when a non-looping entry reaches its end, and at each loop of a looping
    /// one. Never called for an entry that was replaced or cleared before getting there.
    Callbacks Complete;
    /// Called once when a started entry stops being current (replaced, cleared, or followed
    /// by its queued successor). Callbacks are dropped afterwards.
    Callbacks End;

private:
    friend class AnimationState;
    void DropCallbacks();
    /// Makes a retired entry new again for `animation` (same skeleton data).
    void Reuse(const Animation& animation, int track, bool loop);

    std::shared_ptr<const SkeletonData> data_;  // keeps animation_ alive
    const Animation* animation_;
    int track_;
    float delay_ = 0;
    bool started_ = false;
    bool active_ = true;
    bool cancelled_ = false;  // replaced or cleared: pending completions do not fire
    int completions_ = 0;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

}  // namespace engine
