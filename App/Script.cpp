/*
 * Reads a play script into a list of commands and runs it a frame at a time. Loading checks the
 * syntax of every line and converts its numbers, so a typo fails before the first frame and Step
 * can use the arguments without checking them again. Step keeps its place in next_ between calls
 * and goes on until a command has to wait, sends input that needs a frame of its own, fails or
 * ends the script. Layout faults do not stop the play: they are counted, and LayoutVerdict turns
 * them into a failure at the end.
 */
#include "App/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "App/ScreenSizes.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Data/Convert.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/StateDump.h"
#include "Engine/Render/Renderer.h"

namespace app {
using engine::HarnessBridge;

namespace {

// Waits and timeouts are at most a day: a longer one is a typo, not a test.
constexpr double kMaxSeconds = 86400;

// `out` is left alone when the text is refused, so a command's default timeout survives.
bool ParseSeconds(const std::string& s, double& out) {
    auto v = engine::ParseNumber(s, 0, kMaxSeconds);
    if (v) out = *v;
    return v.has_value();
}

// "1e400", "-1", "nan": a word meant as a number, whether or not it is a usable one.
bool LooksNumeric(const std::string& s) {
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // These words have letters the scan below would reject, so they are compared first.
    for (const char* word : {"nan", "inf", "-inf", "+inf", "infinity", "-nan"})
        if (lower == word) return true;
    // At least one digit is needed: "1e400" counts as numeric, while "-" or "e" alone is ordinary
    // text.
    bool digit = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-')
            return false;
    }
    return digit;
}

std::string Trim(const std::string& s) {
    // '\r' is stripped as well, so scripts with Windows line endings read the same.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits "TEXT [S]" where TEXT may be quoted; a trailing number is the timeout.
bool SplitTextAndTimeout(const std::string& rest, std::string& text, double& timeout,
                         bool allowTimeout) {
    std::string r = Trim(rest);
    if (r.empty()) return false;
    // Quotes keep a final number in the text: `"level 3" 5` gives the text "level 3" with 5
    // seconds, while a bare `level 3` gives "level" with 3 seconds. Without a tail the timeout
    // keeps the value it came with. The next quote closes the text, as there is no escape for one
    // inside.
    if (r.front() == '"') {
        size_t close = r.find('"', 1);
        if (close == std::string::npos) return false;
        text = r.substr(1, close - 1);
        std::string tail = Trim(r.substr(close + 1));
        if (tail.empty()) return true;
        return allowTimeout && ParseSeconds(tail, timeout);
    }
    size_t space = r.find_last_of(" \t");
    double t = 0;
    // A single word has no blank before it, so `wait_log 5` looks for the text "5" and keeps the
    // default timeout.
    if (allowTimeout && space != std::string::npos) {
        const std::string last = r.substr(space + 1);
        if (ParseSeconds(last, t)) {
            text = Trim(r.substr(0, space));
            timeout = t;
            return !text.empty();
        }
        // A last word that reads as a number but not as seconds is a bad timeout, not text.
        if (LooksNumeric(last)) return false;
    }
    text = r;
    return true;
}

}  // namespace

bool Script::Load(const std::string& file, std::string& error) {
    auto text = engine::Resources::ReadFile(file);
    if (!text) {
        error = "script " + file + ": cannot be read";
        return false;
    }
    return LoadText(*text, file, error);
}

bool Script::LoadText(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    commands_.clear();
    seed_.reset();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the numbers in messages match the file.
        ++number;
        std::string t = Trim(line);
        if (t.empty() || t.front() == '#') continue;
        Command c;
        if (!Parse(t, number, c, error)) return false;
        commands_.push_back(std::move(c));
    }
    return true;
}

// Fills `c` from one trimmed line. Step reads args[0] and numbers[0] on trust, so each branch here
// has to store what its command uses there; a new command needs a branch in both methods.
bool Script::Parse(const std::string& line, int number, Command& c, std::string& error) {
    c.line = number;
    size_t space = line.find_first_of(" \t");
    c.op = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));
    auto bad = [&](const std::string& why) {
        error = name_ + ":" + std::to_string(number) + ": " + why + ": " + line;
        return false;
    };
    std::istringstream words(rest);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    double num = 0;
    if (c.op == "wait") {
        if (w.size() != 1 || !ParseSeconds(w[0], num))
            return bad("wait needs seconds (0 to 86400)");
        c.args = w;
        c.numbers = {num};
    } else if (c.op == "wait_for" || c.op == "tap") {
        std::string path;
        // Only wait_for takes a timeout. `tap Menu/Level 2` taps the object "Menu/Level 2", while
        // `wait_for Menu/Level 2` waits 2 seconds for "Menu/Level" and needs quotes to mean the
        // longer path.
        if (!SplitTextAndTimeout(rest, path, c.timeout, c.op == "wait_for"))
            return bad(c.op + " needs an object path");
        c.args = {path};
    } else if (c.op == "wait_log" || c.op == "expect_log") {
        std::string text;
        if (!SplitTextAndTimeout(rest, text, c.timeout, c.op == "wait_log"))
            return bad(c.op + " needs a text");
        c.args = {text};
    } else if (c.op == "touch") {
        auto x = w.size() == 2 ? engine::ParseFloat(w[0]) : std::nullopt;
        auto y = w.size() == 2 ? engine::ParseFloat(w[1]) : std::nullopt;
        if (!x || !y) return bad("touch needs X Y (finite screen pixels)");
        c.args = w;
        c.numbers = {*x, *y};
    } else if (c.op == "axis" || c.op == "joystick") {
        auto v = w.size() == 1 ? engine::ParseFloat(w[0], -1, 1) : std::nullopt;
        if (!v) return bad(c.op + " needs a value in [-1, 1]");
        c.args = w;
        c.numbers = {*v};
    } else if (c.op == "key") {
        // The whole rest: some key names have blanks ("AC Back", the phone's back button).
        if (rest.empty()) return bad("key needs a key name");
        c.args = {rest};
    } else if (c.op == "shot" || c.op == "dump") {
        std::string file;
        if (!SplitTextAndTimeout(rest, file, c.timeout, false)) return bad(c.op + " needs a file");
        c.args = {file};
    } else if (c.op == "layout") {
        if (w.empty()) return bad("layout needs a screen name");
        // Used only to check the words; Step parses them again when the command runs.
        ScreenSize size;
        for (size_t i = 1; i < w.size(); ++i)
            if (!ParseScreenSize(w[i], size)) return bad("layout sizes are WxH");
        c.args = w;
    } else if (c.op == "safe_area") {
        // Words that do not parse are left out of numbers, so `10 x 0 0` has four words but three
        // numbers and is refused below.
        for (const std::string& x : w)
            if (auto v = engine::ParseFloat(x, 0, 16384)) c.numbers.push_back(*v);
        if (w.size() != 4 || c.numbers.size() != 4)
            return bad("safe_area needs four insets in pixels: LEFT TOP RIGHT BOTTOM");
        c.args = w;
    } else if (c.op == "screen") {
        ScreenSize size;
        if (w.size() != 1 || !ParseScreenSize(w[0], size)) return bad("screen needs WxH");
        c.args = w;
    } else if (c.op == "step") {
        if (rest.empty()) return bad("step needs a name");
        c.args = {rest};
    } else if (c.op == "quit") {
        if (!w.empty()) return bad("quit takes nothing");
    } else if (c.op == "frames") {
        // The upper bound fits a 32-bit long, and a double holds it exactly, so the casts to
        // double here and back in Step lose nothing.
        auto n = w.size() == 1 ? engine::ParseInt<long>(w[0], 0, 1'000'000'000L) : std::nullopt;
        if (!n) return bad("frames needs a whole number (0 to 1000000000)");
        c.args = w;
        c.numbers = {static_cast<double>(*n)};
    } else if (c.op == "event") {
        if (w.empty()) return bad("event needs an input event");
        // The value of these two is checked now; other events are kept as raw text, and the input
        // hook judges them only when they run.
        if (w[0] == "axis" || w[0] == "joystick") {
            auto v = w.size() == 2 ? engine::ParseFloat(w[1], -1, 1) : std::nullopt;
            if (!v) return bad("event " + w[0] + " needs a value in [-1, 1]");
            c.numbers = {*v};
        }
        c.args = {rest};
    } else if (c.op == "seed") {
        auto seed = engine::ParseInt<unsigned long long>(rest);
        if (!seed) return bad("seed needs a number");
        // Kept apart from the commands so that Seed() can answer before any Step. If there are
        // several seed lines, the last one counts.
        seed_ = *seed;
    } else {
        return bad("unknown command");
    }
    return true;
}

int Script::CurrentLine() const {
    return next_ < commands_.size() ? commands_[next_].line : 0;
}

bool Script::Fail(const Command& c, const std::string& why) {
    // Gives for example `play.txt:12: step "intro": ...`, without the step part until a `step`
    // command has run.
    failure_ = name_ + ":" + std::to_string(c.line) + ": " +
               (step_.empty() ? "" : "step \"" + step_ + "\": ") + why;
    return false;
}

// A command that is done at once goes on to the next with `continue`, so one call may run many;
// returning Running lets the frame happen.
Script::Status Script::Step(float frameSeconds) {
    HarnessBridge& bridge = HarnessBridge::Get();
    while (next_ < commands_.size()) {
        // The reference stays good after done(), which moves next_ but leaves the list as it is.
        const Command& c = commands_[next_];
        // The first visit counts no time, because no frame has run for this command yet. With
        // frames of 0.02 s, `wait 0.05` sees 0, 0.02, 0.04 and 0.06, so three frames run before it
        // passes.
        if (!started_) {
            started_ = true;
            elapsed_ = 0;
            framesWaited_ = 0;
        } else {
            elapsed_ += frameSeconds;
            ++framesWaited_;
        }
        std::string error;
        auto done = [&] {
            ++next_;
            started_ = false;
        };
        // Fails the script with a clear message when a hook is not set, instead of calling an
        // empty one. It fills failure_ itself, so callers only have to return Failed.
        auto needs = [&](const auto& hook, const char* what) {
            if (hook) return true;
            Fail(c, std::string(c.op) + ": " + what + " is not available in this build");
            return false;
        };

        if (c.op == "wait") {
            if (elapsed_ + 1e-9 < c.numbers[0]) return Status::Running;
            done();
            continue;
        }
        if (c.op == "wait_for") {
            // Looked up before the timeout is tested, so an object that appears on the last visit
            // still counts, and a timeout of 0 means one look.
            if (engine::GameObject::Find(c.args[0])) {
                done();
                continue;
            }
            if (elapsed_ >= c.timeout) {
                Fail(c, "wait_for " + c.args[0] + ": no active object after " +
                            std::to_string(c.timeout) + " s");
                return Status::Failed;
            }
            return Status::Running;
        }
        if (c.op == "wait_log") {
            const auto& lines = engine::Log::Lines();
            bool found = false;
            // The search starts after the last line matched, so two equal wait_log commands need
            // two log lines: with lines a, b, a the first leaves the cursor at 1 and the second at
            // 3. Lines logged since the last match but before this command began count too.
            for (size_t i = logCursor_; i < lines.size(); ++i)
                if (lines[i].text.find(c.args[0]) != std::string::npos) {
                    logCursor_ = i + 1;
                    found = true;
                    break;
                }
            if (found) {
                done();
                continue;
            }
            if (elapsed_ >= c.timeout) {
                Fail(c, "wait_log \"" + c.args[0] + "\": not logged within " +
                            std::to_string(c.timeout) + " s");
                return Status::Failed;
            }
            return Status::Running;
        }
        if (c.op == "expect_log") {
            // Tested once, without waiting, and without reading or moving logCursor_.
            if (!engine::Log::Contains(c.args[0])) {
                Fail(c, "expect_log \"" + c.args[0] + "\": no such log line");
                return Status::Failed;
            }
            done();
            continue;
        }
        if (c.op == "dump") {
            if (!engine::WriteStateDump(c.args[0])) {
                Fail(c, "dump: cannot write " + c.args[0]);
                return Status::Failed;
            }
            done();
            continue;
        }
        if (c.op == "layout") {
            std::vector<ScreenSize> sizes;
            for (size_t i = 1; i < c.args.size(); ++i)
                ParseScreenSize(c.args[i], sizes.emplace_back());
            // No sizes on the line means the default list. All sizes are checked within this one
            // call, with no frame between them.
            if (sizes.empty()) sizes = LayoutCheckSizes();
            std::vector<std::string> faults = CheckLayoutAt(c.args[0], sizes);
            for (const std::string& f : faults) engine::Log::Error("layout " + f);
            // Has to come before the count is raised: zero here means that no earlier layout
            // command found a fault, so the first one is kept for the final message.
            if (!faults.empty() && layoutFaults_ == 0)
                firstLayoutFault_ = "line " + std::to_string(c.line) + ": " + faults.front();
            layoutFaults_ += faults.size();
            if (faults.empty())
                engine::Log::Info("layout " + c.args[0] + ": holds at " +
                                  std::to_string(sizes.size()) + " screen sizes");
            done();
            continue;
        }
        if (c.op == "safe_area") {
            const std::vector<double>& v = c.numbers;
            engine::Screen::SetSafeInsets({static_cast<float>(v[0]), static_cast<float>(v[1]),
                                           static_cast<float>(v[2]), static_cast<float>(v[3])});
            done();
            continue;
        }
        if (c.op == "screen") {
            ScreenSize size;
            ParseScreenSize(c.args[0], size);
            // Starts from the current settings so that only the size changes.
            engine::RenderSettings settings = engine::Renderer::Settings();
            settings.width = size.width;
            settings.height = size.height;
            engine::Renderer::Configure(settings);
            done();
            continue;
        }
        if (c.op == "quit") {
            done();
            // Ends the run early, but layout faults found so far still turn the quit into a
            // failure.
            return LayoutVerdict(Status::Quit);
        }
        if (c.op == "seed") {  // applied when the program starts
            done();
            continue;
        }
        if (c.op == "frames") {
            // `frames 2` returns Running at counts 0 and 1 and passes at 2, so exactly two frames
            // run; `frames 0` passes at once. The events after it then go in before the next
            // frame, which is how Recorder writes them.
            if (framesWaited_ < static_cast<long>(c.numbers[0])) return Status::Running;
            done();
            continue;
        }
        if (c.op == "event") {
            // Recorded input: every event of one frame goes in before that frame.
            const std::string& e = c.args[0];
            bool ok = false;
            if (e.rfind("axis ", 0) == 0) {
                ok = needs(bridge.axis, "axis input") &&
                     bridge.axis(static_cast<float>(c.numbers[0]), error);
            } else if (e.rfind("joystick ", 0) == 0) {
                ok = needs(bridge.joystick, "the joystick") &&
                     bridge.joystick(static_cast<float>(c.numbers[0]), error);
            } else {
                ok = needs(bridge.inputEvent, "recorded input") && bridge.inputEvent(e, error);
            }
            if (!ok) {
                // needs() has already written its message if the hook is missing; the hook's own
                // error is used only when failure_ is still empty.
                if (failure_.empty()) Fail(c, "event " + e + ": " + error);
                return Status::Failed;
            }
            done();
            continue;
        }
        if (c.op == "step") {
            // The name stays in use for failures until the next step command replaces it.
            step_ = c.args[0];
            done();
            continue;
        }

        // Input and frame commands: one per frame, so the game sees each.
        bool ok = true;
        if (c.op == "tap") {
            // The object must be there now, as tap does not wait; a wait_for before it covers
            // objects that appear later.
            engine::GameObject* target = engine::GameObject::Find(c.args[0]);
            if (!target) {
                Fail(c, "tap " + c.args[0] + ": no active object at that path");
                return Status::Failed;
            }
            if (!needs(bridge.tap, "tapping")) return Status::Failed;
            ok = bridge.tap(*target, error);
        } else if (c.op == "touch") {
            if (!needs(bridge.touch, "touch input")) return Status::Failed;
            ok = bridge.touch(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]),
                              error);
        } else if (c.op == "axis") {
            if (!needs(bridge.axis, "axis input")) return Status::Failed;
            ok = bridge.axis(static_cast<float>(c.numbers[0]), error);
        } else if (c.op == "joystick") {
            if (!needs(bridge.joystick, "the joystick")) return Status::Failed;
            ok = bridge.joystick(static_cast<float>(c.numbers[0]), error);
        } else if (c.op == "key") {
            if (!needs(bridge.key, "key input")) return Status::Failed;
            ok = bridge.key(c.args[0], error);
        } else if (c.op == "shot") {
            if (!needs(bridge.shot, "rendering screenshots")) return Status::Failed;
            ok = bridge.shot(c.args[0], error);
        }
        if (!ok) {
            Fail(c, c.op + " " + (c.args.empty() ? "" : c.args[0]) + ": " + error);
            return Status::Failed;
        }
        done();
        // Running is returned even after the last command, so the game gets a frame with this
        // input before the next call reports Finished.
        return Status::Running;
    }
    // Also reached on the first call when the script has no commands.
    return LayoutVerdict(Status::Finished);
}

// Built from the running count, so FrameDriver can ask for it in the middle of a script when the
// game quits.
std::string Script::LayoutFailure() const {
    if (layoutFaults_ == 0) return "";
    return name_ + ": " + std::to_string(layoutFaults_) +
           " layout fault(s) (each logged as \"layout ...\"), the first at " + firstLayoutFault_;
}

// Both normal ends, Quit and Finished, pass through here. With faults it also sets failure_, which
// FrameDriver prints for Failed.
Script::Status Script::LayoutVerdict(Status end) {
    if (layoutFaults_ == 0) return end;
    failure_ = LayoutFailure();
    return Status::Failed;
}

}  // namespace app
