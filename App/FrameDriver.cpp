/*
 * Decides around each frame whether the run goes on: nullopt means continue, a value is the exit
 * code. The script takes its turn in BeforeFrame; AfterFrame counts the frame, then looks at the
 * quit request and the limits. The loop has to call them in that order and stop at the first code.
 * Without a script scriptDone_ starts true, so reaching a limit then counts as success.
 */
#include "App/FrameDriver.h"

#include <iostream>

#include "App/Recorder.h"
#include "App/Script.h"

namespace app {

FrameDriver::FrameDriver(Script* script, std::optional<long> maxFrames,
                         std::optional<double> maxSeconds)
    : script_(script),
      maxFrames_(maxFrames),
      maxSeconds_(maxSeconds),
      scriptDone_(script == nullptr) {}

std::optional<int> FrameDriver::Fail(const std::string& line) {
    std::cerr << "elves: " << line << '\n';
    return 1;
}

std::optional<int> FrameDriver::BeforeFrame(float dt) {
    bool limited = maxFrames_ || maxSeconds_;
    // The 1e-9 lets a sum of frame times that rounding left just short still reach the limit.
    if (limited && ((maxFrames_ && frames_ >= *maxFrames_) ||
                    (maxSeconds_ && seconds_ + 1e-9 >= *maxSeconds_))) {
        // A limit of zero frames: nothing runs.
        if (!scriptDone_)
            return Fail("the run limit ended the script at line " +
                        std::to_string(script_->CurrentLine()));
        return 0;
    }
    if (scriptDone_) return std::nullopt;
    switch (script_->Step(dt)) {
        case Script::Status::Failed:
            return Fail(script_->Failure());
        case Script::Status::Quit:
            return 0;
        case Script::Status::Finished:
            scriptDone_ = true;
            // With a limit set, frames go on after the script's end until that limit.
            if (!limited) return 0;
            break;
        case Script::Status::Running:
            break;
    }
    return std::nullopt;
}

std::optional<int> FrameDriver::AfterFrame(float dt, bool quitRequested, int quitCode) {
    ++frames_;
    seconds_ += dt;
    if (recorder_) recorder_->FrameDone();
    if (quitRequested) {
        // The game ended the run (its quit button): the layout faults found still count.
        if (script_ && !script_->LayoutFailure().empty()) return Fail(script_->LayoutFailure());
        return quitCode;
    }
    bool reached =
        (maxFrames_ && frames_ >= *maxFrames_) || (maxSeconds_ && seconds_ + 1e-9 >= *maxSeconds_);
    if (!reached) return std::nullopt;
    // A limit that comes before the script has reported its end makes the run fail with 1.
    if (!scriptDone_)
        return Fail("the run limit ended the script at line " +
                    std::to_string(script_->CurrentLine()));
    return 0;
}

}  // namespace app
