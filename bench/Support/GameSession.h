#pragma once
// The real game in a benchmark: a runtime set up as the program sets it up (asset roots,
// physics settings, renderer, repeatable loading), booted through "GameStart" to the main
// menu, and levels entered as a player enters them (level start window, an elf chosen,
// the joystick held).

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
}

namespace bench {

/// Every level of the shipped level table as (chapter, level), in table order.
std::vector<std::pair<int, int>> ShippedLevels();

class GameSession {
public:
    /// Boots to the main menu.
    GameSession();
    ~GameSession();

    /// True once the boot has reached the main menu (its start button shows).
    bool OnMenu() const;
    /// Enters a level from the menu as a player does and stops once the elf is moving.
    /// False (with `error`) when a step does not happen: the figure would measure less.
    bool PlayLevel(int chapter, int level, std::string& error);
    /// Plays `sceneJson` in place of the shipped scene of that level (written to an asset
    /// root searched first), as PlayLevel does.
    bool PlaySceneAs(int chapter, int level, const std::string& sceneJson, std::string& error);

    /// From now on every frame is also drawn off-screen at this size (as a window would
    /// draw it), without writing pictures; 0 stops drawing.
    void DrawFrames(int width, int height) {
        drawWidth_ = width;
        drawHeight_ = height;
    }
    /// One frame of 1/60 s (Input, then Step).
    void Frame() {
        Input();
        Step();
    }
    /// The harness's finger: the joystick turns around every two seconds.
    void Input();
    /// The game's frame, and its drawing when DrawFrames is on.
    void Step();
    /// Frames until `done` holds or `seconds` of frames have run.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

private:
    bool TakeControl(std::string& error);
    bool FollowGuide(std::string& error);
    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> runtime_;
    int drawWidth_ = 0, drawHeight_ = 0;
    long frame_ = 0;
};

}  // namespace bench
