#pragma once
// The play-script harness: one command a line, each run after the previous one is done.
//   wait S | wait_for PATH [S] | wait_log TEXT [S] | tap PATH | touch X Y | axis V |
//   joystick V | key NAME | shot FILE | dump FILE | expect_log TEXT | step NAME | quit |
//   layout NAME [WxH...] (every layout check at each size, the seven shapes by default;
//   each fault is logged and the script fails when it ends) |
//   screen WxH (the size of later frames and shots) | safe_area L T R B (pixels a notch
//   may hide along each edge, for the frames after)
// `step NAME` names the part of the play that follows; a failure names it. NAME of `key` is
// SDL's key name and may hold blanks ("AC Back", a phone's back button).
// And the lines `--record` writes: frames N (waits N frames) | event EVENT (one raw input
// event, or "axis V" / "joystick V"; any number run in one frame) | seed N (the run's random
// seed, applied before the first scene unless --seed is given).
// Blank lines and lines starting with '#' are ignored. TEXT may be "quoted".

#include <optional>
#include <string>
#include <vector>

namespace app {

class Script {
public:
    enum class Status { Running, Finished, Quit, Failed };

    /// Reads and checks every line; false with `error` naming the line when one is bad.
    bool Load(const std::string& file, std::string& error);
    bool LoadText(const std::string& text, const std::string& name, std::string& error);

    /// Runs commands for this frame (before the frame is simulated). `frameSeconds` is the
    /// real time one frame stands for.
    Status Step(float frameSeconds);
    /// One line describing why the script failed.
    const std::string& Failure() const { return failure_; }
    /// Why the run fails for its layout faults when the game quits before the script ends;
    /// empty when none were found.
    std::string LayoutFailure() const;
    /// Line number of the command being run (1-based), 0 when none.
    int CurrentLine() const;
    /// The script's `seed N` line, if it has one.
    std::optional<unsigned long long> Seed() const { return seed_; }

private:
    struct Command {
        std::string op;
        std::vector<std::string> args;  // for TEXT commands: args[0] is the text
        std::vector<double> numbers;    // checked when the line is read (wait, touch, axis)
        double timeout = 10;
        int line = 0;
    };
    bool Parse(const std::string& line, int number, Command& out, std::string& error);
    bool Fail(const Command& c, const std::string& why);
    /// `end`, unless layout faults were found on the way.
    Status LayoutVerdict(Status end);

    std::string name_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    bool started_ = false;  // the current command has begun waiting
    double elapsed_ = 0;
    long framesWaited_ = 0;
    std::optional<unsigned long long> seed_;
    size_t logCursor_ = 0;
    // Layout faults are all reported as found; the script fails when it ends.
    size_t layoutFaults_ = 0;
    std::string firstLayoutFault_;
    std::string failure_;
    std::string step_;
};

}  // namespace app
