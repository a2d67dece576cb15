/*
 * Keeps a script in step with the game through two counters: before an event or the final quit it
 * writes how many frames have run since the last entry, and without an open file it writes
 * nothing.
 */
#include "App/Recorder.h"

namespace app {

bool Recorder::Open(const std::string& file, unsigned long long seed, const std::string& note,
                    std::string& error) {
    out_.open(file, std::ios::trunc);
    if (!out_) {
        error = "--record: cannot write " + file;
        return false;
    }
    out_ << "# A recorded session. Replay: elves --headless --script " << file;
    if (!note.empty()) out_ << " " << note;
    out_ << "\nseed " << seed << '\n';
    out_.flush();
    return true;
}

void Recorder::CatchUp() {
    // With frame_ 12 and written_ 5 this writes `frames 7`; a second event in the same frame adds
    // no wait.
    if (frame_ > written_) out_ << "frames " << (frame_ - written_) << '\n';
    written_ = frame_;
}

void Recorder::Input(const std::string& line) {
    if (!out_.is_open()) return;
    CatchUp();
    out_ << "event " << line << '\n';
    out_.flush();
}

void Recorder::Finish() {
    if (!out_.is_open()) return;
    CatchUp();
    out_ << "quit\n";
    out_.close();
}

}  // namespace app
