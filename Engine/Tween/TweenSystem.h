#pragma once
// The tween service: owns every running tween and advances them once a frame, after
// Update and the routines (so a tween's OnComplete runs in the same phase as routines
// waking from their waits). Game code uses Tween, TweenHandle and Tweens instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Service.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenHandle.h"
#include "Engine/Tween/TweenTrack.h"

namespace engine {

class TweenSystem final : public Service {
public:
    TweenSystem();
    ~TweenSystem() override;

    /// Before the animation service (100), as the frame order lists them.
    int Order() const override { return 0; }
    void OnAfterUpdate() override;

    /// Adds a tween that starts counting from the next frame. Negative or not-a-number
    /// durations count as 0.
    TweenHandle Start(std::unique_ptr<detail::TweenTrack> track, float duration, ObjectId target);
    /// Kills every tween tied to `target`; for a scene object, also those tied to its
    /// components. Returns how many were killed.
    int KillAll(ObjectId target, bool complete);
    /// Tweens still running (not completed, not killed).
    int ActiveCount() const;

private:
    friend class TweenHandle;
    struct Entry {
        uint64_t id = 0;
        std::unique_ptr<detail::TweenTrack> track;
        float duration = 0;
        float delay = 0;
        double elapsed = 0;
        Ease ease = Ease::OutQuad;
        float overshoot = Easing::kDefaultOvershoot;
        bool unscaled = false;
        ObjectId target;
        std::function<void()> onComplete;
        int64_t createdFrame = 0;
        bool started = false;
        bool dead = false;
    };

    Entry* Find(uint64_t id);
    void Advance(Entry& e, float scaledSeconds, float realSeconds);
    void Kill(Entry& e, bool complete);
    void Complete(Entry& e);
    /// Runs one step of a tween's user code; an exception is one log line and ends it.
    template <class F>
    bool Guard(Entry& e, const char* what, F&& step);

    std::vector<std::unique_ptr<Entry>> tweens_;
    std::unordered_map<uint64_t, Entry*> byId_;
    uint64_t nextId_ = 0;
};

}  // namespace engine
