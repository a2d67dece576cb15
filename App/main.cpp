// The `elves` program: the game in a window, or a windowless run driven by a play script.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "App/FrameDriver.h"
#include "App/Options.h"
#include "App/Recorder.h"
#include "App/Script.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Preferences.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneLoading.h"
#include "Engine/Data/StateDump.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Renderer.h"

namespace {

int Fail(const std::string& line, int code = 1) {
    std::cerr << "elves: " << line << '\n';
    return code;
}

// Headless: fixed frame time, as fast as the machine allows.
int RunHeadless(const app::Options& o, engine::Runtime& rt, app::FrameDriver& driver) {
    const float dt = 1.f / static_cast<float>(o.fps);
    while (true) {
        if (auto code = driver.BeforeFrame(dt)) return *code;
        rt.Frame(dt);
        if (auto code = driver.AfterFrame(dt, rt.QuitRequested(), rt.ExitCode())) return *code;
    }
}

// The options a replay needs besides the script: where the scenes come from, the first scene
// and (headless) the screen size.
std::string ReplayNote(const app::Options& o) {
    std::string note;
    for (const std::string& r : o.assetRoots) note += " --assets " + r;
    if (o.scene != "GameStart") note += " --scene " + o.scene;
    if (o.headless)
        note += " --size " + std::to_string(o.width) + "x" + std::to_string(o.height);
    else
        note += " --size <the window's size>";
    return note.empty() ? note : note.substr(1);
}

// While recording: every queued input event, and the harness's axis and joystick holds
// (which are not input events), go into the record.
class RecordingHooks {
public:
    explicit RecordingHooks(app::Recorder& recorder) : recorder_(recorder) {}
    ~RecordingHooks() { Stop(); }
    void Start() {
        engine::HarnessBridge& b = engine::HarnessBridge::Get();
        axis_ = b.axis;
        joystick_ = b.joystick;
        started_ = true;
        if (b.watchInput) b.watchInput([this](const std::string& e) { recorder_.Input(e); });
        if (axis_)
            b.axis = [this](float v, std::string& error) {
                bool ok = axis_(v, error);
                if (ok) recorder_.Input("axis " + Num(v));
                return ok;
            };
        if (joystick_)
            b.joystick = [this](float v, std::string& error) {
                bool ok = joystick_(v, error);
                if (ok) recorder_.Input("joystick " + Num(v));
                return ok;
            };
    }
    void Stop() {
        if (!started_) return;
        started_ = false;
        engine::HarnessBridge& b = engine::HarnessBridge::Get();
        if (b.watchInput) b.watchInput(nullptr);
        b.axis = axis_;
        b.joystick = joystick_;
    }

private:
    static std::string Num(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", v);
        return text;
    }
    app::Recorder& recorder_;
    std::function<bool(float, std::string&)> axis_, joystick_;
    bool started_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = app::ParseOptions(args, error);
    if (!parsed) {
        std::cerr << "elves: " << error << '\n' << app::UsageText();
        return 2;
    }
    const app::Options& o = *parsed;
    if (o.help) {
        std::cout << app::UsageText();
        return 0;
    }

    engine::Log::SetEcho(true);
    if (!o.logFile.empty() && !engine::Log::OpenFile(o.logFile))
        return Fail("cannot write log file " + o.logFile, 2);

    std::vector<std::string> roots;
    for (const std::string& r : o.assetRoots) {
        std::error_code ec;
        if (!std::filesystem::is_directory(r, ec)) return Fail("no asset folder " + r, 2);
        roots.push_back(r);
    }
    for (const std::string& r : engine::Resources::DefaultRoots()) roots.push_back(r);

    std::unique_ptr<app::Script> script;
    if (!o.script.empty()) {
        script = std::make_unique<app::Script>();
        if (!script->Load(o.script, error)) return Fail(error, 2);
    }
    // The seed: the command line's, else the script's own (a recorded session), else a
    // fresh one when recording, so that the record can name it.
    std::optional<unsigned long long> seed = o.seed;
    if (!seed && script) seed = script->Seed();
    if (!seed && !o.recordFile.empty()) seed = std::random_device{}();
    if (!o.shotsDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.shotsDir, ec);
        if (!std::filesystem::is_directory(o.shotsDir, ec))
            return Fail("--shots: cannot make the folder " + o.shotsDir, 2);
    }

    int code = 0;
    {
        // The runtime starts the process state afresh, so it is set up after it.
        engine::Runtime rt;
        engine::Resources::SetRoots(roots);
        if (seed) engine::Random::InitState(*seed);
        std::filesystem::path dataDir =
            o.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(o.dataDir);
        if (dataDir.empty() || !engine::PlayerPrefs::Open(dataDir))
            engine::Log::Warning("No data folder: settings and progress will not be kept");
        // The physics world reads the project settings, which name the layers scenes use.
        rt.GetService<engine::PhysicsWorld>();
        // The screen size belongs to the runtime; the renderer exists from the first frame
        // so that --shots sees every frame even before anything draws.
        engine::Renderer::Configure({o.width, o.height, o.shotsDir, o.shotEvery});
        engine::Renderer::Get();
        engine::SceneLoading::SetRepeatable(o.headless);
        if (!engine::SceneLoading::LoadScene(o.scene))
            return Fail("cannot start scene '" + o.scene + "'");
        app::Recorder recorder;
        RecordingHooks recording(recorder);
        if (!o.recordFile.empty()) {
            if (!recorder.Open(o.recordFile, *seed, ReplayNote(o), error)) return Fail(error, 2);
            recording.Start();
        }
        if (o.headless) {
            // Headless limits count frames of the fixed frame time, so runs repeat exactly.
            std::optional<long> frames = o.frames;
            if (!frames && o.seconds) frames = static_cast<long>(*o.seconds * o.fps + 0.5);
            if (!frames && !script) frames = 10L * o.fps;  // a bare run shows ten seconds
            app::FrameDriver driver(script.get(), frames, std::nullopt);
            if (recorder.IsOpen()) driver.SetRecorder(&recorder);
            code = RunHeadless(o, rt, driver);
        } else if (engine::HarnessBridge::Get().runWindow) {
            // A window counts real seconds; --frames counts drawn frames.
            app::FrameDriver driver(script.get(), o.frames, o.seconds);
            if (recorder.IsOpen()) driver.SetRecorder(&recorder);
            engine::FrameHooks hooks;
            // A recorded or scripted window session steps the game by fixed frames, as
            // headless runs do: a script's waits and holds then mean the same game time
            // however slowly a loaded machine draws (a long frame would otherwise hold the
            // joystick for a different stretch of play).
            if (recorder.IsOpen() || script) hooks.fixedFrameTime = 1.f / static_cast<float>(o.fps);
            hooks.beforeFrame = [&](float dt) { return driver.BeforeFrame(dt); };
            hooks.afterFrame = [&](float dt) {
                return driver.AfterFrame(dt, rt.QuitRequested(), rt.ExitCode());
            };
            rt.GetService<engine::AudioSystem>().UseOutput(engine::AudioOutput::Device);
            code = engine::HarnessBridge::Get().runWindow(hooks);
        } else {
            return Fail("this build has no window yet; run: elves --headless --seconds 10", 2);
        }
        recording.Stop();
        recorder.Finish();
        if (!o.dumpFile.empty() && !engine::WriteStateDump(o.dumpFile)) code = code ? code : 1;
    }  // the runtime saves unsaved preferences as it goes, as a normal exit should
    engine::Log::OpenFile("");
    return code;
}
