#include "Engine/Data/SceneLoading.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <vector>

#include "Engine/Core/FreedMemory.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/DataError.h"
#include "Engine/Data/PendingAssets.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"

namespace engine {
using json = nlohmann::json;

namespace {
bool g_repeatable = false;
#ifdef __EMSCRIPTEN__
// How long the preparers' pieces may run in one browser frame (a 60 Hz frame is 16.7 ms).
constexpr std::chrono::milliseconds kPieceBudget{6};
#endif

// Headless runs turn repeatable loading on for their runtime only.
void ResetLoadingMode() {
    g_repeatable = false;
}
ENGINE_PROCESS_STATE(ResetLoadingMode);

std::vector<SceneLoading::Preparer>& Preparers() {
    static std::vector<SceneLoading::Preparer> preparers;
    return preparers;
}

std::vector<SceneLoading::PiecePreparer>& PiecePreparers() {
    static std::vector<SceneLoading::PiecePreparer> preparers;
    return preparers;
}

struct Parsed {
    std::string file;
    json doc;
    std::string error;                        // non-empty on failure
    std::vector<SceneLoading::Piece> pieces;  // left to run before the scene is built
    size_t piecesTotal = 0;
};

// The piece preparers' work for a parsed scene; a piece that throws is only reported.
void RunPieces(Parsed& p, size_t count) {
    for (size_t i = 0; i < count && !p.pieces.empty(); ++i) {
        SceneLoading::Piece piece = std::move(p.pieces.back());
        p.pieces.pop_back();
        try {
            piece();
        } catch (const std::exception& e) {
            Log::Warning(p.file + ": preparing the scene: " + e.what());
        }
    }
}

Parsed ReadAndParse(const std::string& name) {
    Parsed p;
    auto file = Resources::FindScene(name);
    if (!file) {
        p.error = "Scene '" + name + "' not found";
        return p;
    }
    p.file = *file;
    auto text = Resources::ReadFile(*file);
    if (!text) {
        p.error = *file + ": cannot be read";
        return p;
    }
    // Runs on the loader thread: nothing may escape it, or the operation never ends.
    try {
        p.doc = ParseDataFile(*text, *file);
        // The preparers run at activation (BetweenScenes); the pieces, where loading has no
        // thread, run over the frames before it.
        for (const SceneLoading::PiecePreparer& list : PiecePreparers())
            for (SceneLoading::Piece& piece : list(p.doc)) p.pieces.push_back(std::move(piece));
        // Last listed runs first (taken from the back): keep the preparers' order.
        std::reverse(p.pieces.begin(), p.pieces.end());
        p.piecesTotal = p.pieces.size();
    } catch (const std::exception& e) {
        p.error = std::string(e.what());
    } catch (...) {
        p.error = *file + ": cannot be read";
    }
    return p;
}

// The one point where assets come and go: the old scene is unloaded and the new one has
// not woken. What the new scene names and the cache holds is kept; everything else that
// nothing holds is released; then the preparers decode what the new scene needs (several
// pictures at a time) and its asset fields are filled.
void BetweenScenes(const Parsed& parsed, PendingAssets& assets) {
    assets.TakeCached();
    Resources::ReleaseUnused();
    ReturnFreedMemory();
    for (const SceneLoading::Preparer& prepare : Preparers()) {
        try {
            prepare(parsed.doc);
        } catch (const std::exception& e) {
            Log::Error(parsed.file + ": preparing the scene: " + e.what());
        }
    }
    assets.LoadRest();
}

bool Activate(const std::string& name, Parsed& parsed, std::string* error = nullptr) {
    auto fail = [&](const std::string& line) {
        Log::Error(line);
        if (error) *error = line;
        return false;
    };
    if (!parsed.error.empty()) return fail(parsed.error);
    // Built first, so that a broken file leaves the current scene in place; its assets
    // wait until the old scene is gone (see BetweenScenes).
    PendingAssets assets;
    std::unique_ptr<Scene> scene;
    try {
        scene = ReadScene(name, parsed.doc, parsed.file, &assets);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    Runtime::Get().ReplaceActiveScene(std::move(scene), [&] { BetweenScenes(parsed, assets); });
    return true;
}
}  // namespace

/// Keeps the pending loads and finishes them at the end of frames.
class SceneLoadingService : public Service {
public:
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        std::future<Parsed> future;
        std::optional<Parsed> parsed;
    };
    std::vector<Pending> pending;

    void OnFrameEnd() override {
        if (Resources::TakeReleaseRequest()) {
            Resources::ReleaseUnused();
            ReturnFreedMemory();
        }
#ifdef __EMSCRIPTEN__
        // No worker threads in the browser: a load reads and parses its file at the end of
        // one frame, runs the preparers' pieces over the next ones within a budget, and is
        // built at the end of the frame after the last piece.
        for (Pending& p : pending) {
            if (!p.parsed) {
                p.parsed = ReadAndParse(p.op->name_);
                p.op->progress_ = p.parsed->pieces.empty() ? 0.9f : 0.3f;
                return;
            }
            if (!p.parsed->pieces.empty()) {
                const auto start = std::chrono::steady_clock::now();
                do RunPieces(*p.parsed, 1);
                while (!p.parsed->pieces.empty() &&
                       std::chrono::steady_clock::now() - start < kPieceBudget);
                const float done =
                    1.f - float(p.parsed->pieces.size()) / float(p.parsed->piecesTotal);
                p.op->progress_ = 0.3f + 0.6f * done;
                return;
            }
        }
#endif
        for (size_t i = 0; i < pending.size();) {
            Pending& p = pending[i];
            if (!p.parsed && (g_repeatable || p.future.wait_for(std::chrono::seconds(0)) ==
                                                  std::future_status::ready)) {
                try {
                    p.parsed = p.future.get();
                } catch (const std::exception& e) {
                    // get() empties the future: record the failure so it is asked only once.
                    p.parsed = Parsed{};
                    p.parsed->error = "Scene '" + p.op->name_ + "': " + e.what();
                }
                p.op->progress_ = 0.9f;
            }
            if (p.parsed && (!p.parsed->error.empty() || p.op->allowSceneActivation)) {
                auto op = p.op;
                Parsed parsed = std::move(*p.parsed);
                pending.erase(pending.begin() + i);
                op->succeeded_ = Activate(op->name_, parsed, &op->error_);
                op->progress_ = 1.f;
                op->done_ = true;
                continue;
            }
            ++i;
        }
    }

    static void Start(const std::shared_ptr<AsyncOperation>& op) {
        auto& self = Runtime::Get().GetService<SceneLoadingService>();
        Pending p;
        p.op = op;
        std::string name = op->name_;
#ifndef __EMSCRIPTEN__
        p.future = std::async(std::launch::async, [name] {
            Parsed parsed = ReadAndParse(name);
            RunPieces(parsed, parsed.pieces.size());
            return parsed;
        });
#endif
        self.pending.push_back(std::move(p));
    }
};

std::shared_ptr<AsyncOperation> SceneLoading::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    SceneLoadingService::Start(op);
    return op;
}

bool SceneLoading::LoadScene(const std::string& name) {
    Parsed parsed = ReadAndParse(name);
    RunPieces(parsed, parsed.pieces.size());
    return Activate(name, parsed);
}

void SceneLoading::SetRepeatable(bool repeatable) {
    g_repeatable = repeatable;
}

bool SceneLoading::Repeatable() {
    return g_repeatable;
}

void SceneLoading::AddPreparer(Preparer preparer) {
    Preparers().push_back(std::move(preparer));
}

void SceneLoading::AddPiecePreparer(PiecePreparer preparer) {
    PiecePreparers().push_back(std::move(preparer));
}

std::string SceneLoading::ActiveSceneName() {
    return Runtime::Get().ActiveScene().name();
}

}  // namespace engine
