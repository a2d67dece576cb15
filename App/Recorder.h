#pragma once
// `--record FILE`: writes what the player did as a play script, frame by frame, so that
// `elves --headless --script FILE` repeats the session: the seed first, then every input
// event with the number of frames before it, and at the end the frames until the run
// stopped and `quit`. Each line is flushed at once, so a crash keeps the record so far.

#include <fstream>
#include <string>

namespace app {

class Recorder {
public:
    /// Opens `file` and writes the header; false with `error` when it cannot be written.
    bool Open(const std::string& file, unsigned long long seed, const std::string& note,
              std::string& error);
    bool IsOpen() const { return out_.is_open(); }
    /// One input line (an event, "axis V", "joystick V") before the frame about to run.
    void Input(const std::string& line);
    /// A frame has run.
    void FrameDone() { ++frame_; }
    /// The run ended: the frames still to wait, then quit.
    void Finish();

private:
    void CatchUp();
    std::ofstream out_;
    long frame_ = 0;    // frames run so far
    long written_ = 0;  // frames accounted for in the file
};

}  // namespace app
