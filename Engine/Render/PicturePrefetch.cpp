#include "Engine/Render/PicturePrefetch.h"

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>
#include <unordered_set>

#include "Engine/Data/Resources.h"
#include "Engine/Render/Sprite.h"

namespace engine {

namespace {

bool MayNamePicture(const std::string& s) {
    // Pictures are always in a folder ("Sprites/..."); names without one are states,
    // layers and the like.
    if (s.size() < 3 || s.size() > 200 || s.find('/') == std::string::npos) return false;
    for (char c : s)
        if (c == ' ' || c == '"' || static_cast<unsigned char>(c) < 0x20) return false;
    return Resources::IsSafeRelativePath(s);
}

void Collect(const nlohmann::json& j, std::unordered_set<std::string>& seen,
             std::vector<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (MayNamePicture(s) && seen.insert(s).second) out.push_back(s);
    } else if (j.is_structured()) {
        for (const auto& child : j) Collect(child, seen, out);
    }
}

}  // namespace

std::vector<std::string> PictureCandidates(const nlohmann::json& doc) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> out;
    Collect(doc, seen, out);
    return out;
}

namespace {
// The game's art: PNG, or WebP in the browser build's packed data (some at half size).
// Other kinds load when asked.
std::vector<std::string> ExistingPictures(const std::vector<std::string>& paths) {
    static const std::vector<std::string> kPictures = {".png", ".webp", ".half.webp"};
    std::vector<std::string> files;
    for (const std::string& p : paths)
        if (Resources::FindFile(p, kPictures)) files.push_back(p);
    return files;
}
}  // namespace

void PrefetchSprites(const std::vector<std::string>& paths, unsigned threads) {
    if (threads <= 1) return;  // one by one as objects ask is just as fast
    std::vector<std::string> files = ExistingPictures(paths);
    if (files.empty()) return;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++) Resources::Load<Sprite>(files[i]);
    };
    std::vector<std::thread> pool;
    unsigned n = std::min<unsigned>(threads, static_cast<unsigned>(files.size()));
    for (unsigned t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

void PrefetchScenePictures(const nlohmann::json& doc) {
#ifdef __EMSCRIPTEN__
    (void)doc;
#else
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    PrefetchSprites(PictureCandidates(doc), std::min(cores, 8u));
#endif
}

std::vector<SceneLoading::Piece> ScenePicturePieces(const nlohmann::json& doc) {
    std::vector<SceneLoading::Piece> pieces;
    // Whether a name is a picture is found out by its piece: looking for every name's file
    // at once held up the frame that parsed the scene (a file lookup is slow in the browser).
    for (std::string& name : PictureCandidates(doc))
        pieces.push_back([name = std::move(name)] { Resources::Load<Sprite>(name); });
    return pieces;
}

}  // namespace engine
