#pragma once
// What a run does around each frame, the same in a window and headless: the play script's
// commands before the frame, then the run limits (--frames, --seconds) and the game's quit
// request after it. The loops only supply the frame time.

#include <optional>
#include <string>

namespace app {

class Recorder;
class Script;

class FrameDriver {
public:
    /// `script` may be null and must outlive the driver. With no limit and a script, the run
    /// ends when the script does; with neither, it runs until the game quits.
    FrameDriver(Script* script, std::optional<long> maxFrames, std::optional<double> maxSeconds);

    /// Before a frame of `dt` seconds: runs the script. An exit code when the run ends here.
    std::optional<int> BeforeFrame(float dt);
    /// After the frame: counts it and checks the limits. An exit code when the run ends.
    std::optional<int> AfterFrame(float dt, bool quitRequested, int quitCode);
    /// Counts frames into `recorder` too (may be null; must outlive the driver).
    void SetRecorder(Recorder* recorder) { recorder_ = recorder; }

private:
    std::optional<int> Fail(const std::string& line);

    Script* script_;
    Recorder* recorder_ = nullptr;
    std::optional<long> maxFrames_;
    std::optional<double> maxSeconds_;
    long frames_ = 0;
    double seconds_ = 0;
    bool scriptDone_;
};

}  // namespace app
