#pragma once
// One level scene loaded in a fresh headless runtime, as the game would load it after the
// boot (a window manager stands in for the boot's, so the level does not go through the
// boot itself), and settled for a few frames. Each trial that changes the level (a piece
// dropped off a line's end) takes a session of its own.

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"

namespace levelcheck {

class Session {
public:
    explicit Session(const std::string& scene);
    /// The asset roots every session's runtime reads from (a new runtime starts with the
    /// built-in ones).
    static void UseAssetRoots(std::vector<std::string> roots);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// The scene loaded (else the reason is in `error`).
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    /// The time of one frame.
    static constexpr float kFrame = 1.f / 60.f;
    /// Runs `n` frames of `kFrame`.
    void Frames(int n);

private:
    std::unique_ptr<engine::Runtime> runtime_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace levelcheck
