#pragma once
// Pictures decoded ahead of need, a few milliseconds' worth at a time while the screen has
// little to do (the boot splash), and held while the warmer lives, so that the window or
// panel that shows them later opens without decoding. The browser build does this: it has
// no worker threads, so a window that decodes its pictures as it opens holds up that frame
// (a phone player feels a 50 ms frame). The desktop decodes where asked: PNG decoding there
// is quick, and its memory per level is counted.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Prefab;
class Sprite;

class PictureWarmer {
public:
    /// Whether the game warms pictures ahead: in the browser. Tests switch it on.
    static bool WarmsAhead();
    static void SetWarmsAhead(bool warm);

    /// Queues one picture path (nothing happens when it names no picture).
    void Add(std::string picturePath);
    /// Queues every picture a template names (its strings that may be picture paths).
    void AddNamedIn(const Prefab& objectTemplate);
    /// Loads the template at `templatePath` ("UI/UIPauseMenu") and queues its pictures; the
    /// template, or null when it is missing or broken (opening it later reports that).
    std::shared_ptr<Prefab> AddNamedIn(const std::string& templatePath);
    /// Loads queued pictures until `budget` has passed (at least one). True while some wait.
    bool Step(std::chrono::microseconds budget);
    bool Done() const { return next_ >= queue_.size(); }
    /// Pictures loaded and held so far.
    size_t HeldCount() const { return held_.size(); }

private:
    std::vector<std::string> queue_;
    size_t next_ = 0;
    std::vector<std::shared_ptr<Sprite>> held_;
};

}  // namespace engine
