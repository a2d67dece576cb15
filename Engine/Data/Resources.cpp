/*
 * Finds asset files under an ordered list of roots, loads them through a loader chosen by type,
 * and caches the results by type and path. One Store holds the roots, loaders and cache behind a
 * single mutex. Load goes through LoadAny, which looks in the cache, then calls FindFile and the
 * loader without the lock, and takes it again to store the asset. The mutex is not recursive, so
 * code that holds it must not call a function here that locks. Changing the roots empties the
 * cache, and ReleaseUnused trims it.
 */
#include "Engine/Data/Resources.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <unordered_set>

#include "Engine/Core/Log.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Data/BuildPaths.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Extensions are tried in the order given, within one root at a time.
struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

struct Store {
    std::mutex mutex;  // the scene loader thread may look up files
    std::vector<std::string> roots = Resources::DefaultRoots();
    std::map<std::type_index, LoaderEntry> loaders;
    // The type is part of the key, so one path can be cached as two kinds of asset at once.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    // Atomic, so a release can be requested and taken without the mutex.
    std::atomic<bool> releaseRequested{false};
#ifdef __EMSCRIPTEN__
    // The browser's asset roots are the page's packed data, which never changes while it
    // runs, and asking its file system about each name a lookup tries was slow: the files
    // under each asset folder are listed once instead (paths relative to the folder).
    std::map<std::string, std::unordered_set<std::string>> listed;
#endif
};

// Built on first use, so loaders can be registered from static initializers in other files,
// whatever order those run in.
Store& S() {
    static Store store;
    return store;
}

bool Within(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    fs::path f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto rs = r.native(), fsn = f.native();
    // Both paths have their links resolved before this compare. The '/' test stops a sibling with
    // a longer name: for root "/game/Assets", the file "/game/AssetsOld/a.txt" shares the prefix
    // but has 'O' where the slash must be. The size test comes first and keeps that index valid.
    return fsn.size() > rs.size() && fsn.compare(0, rs.size(), rs) == 0 && fsn[rs.size()] == '/';
}

#ifdef __EMSCRIPTEN__
// Takes the mutex itself, so callers must not hold it. The folder is walked on the first question
// about it; a folder that cannot be opened is remembered as empty.
bool Listed(const fs::path& folder, const std::string& relative) {
    std::lock_guard lock(S().mutex);
    auto [it, added] = S().listed.try_emplace(folder.string());
    if (added) {
        std::error_code ec;
        for (auto e = fs::recursive_directory_iterator(folder, ec);
             !ec && e != fs::recursive_directory_iterator(); e.increment(ec))
            it->second.insert(fs::relative(e->path(), folder, ec).string());
    }
    return it->second.count(relative) > 0;
}
#endif

std::shared_ptr<Asset> LoadTextFile(const std::string& file) {
    auto text = Resources::ReadFile(file);
    if (!text) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->text = std::move(*text);
    return asset;
}

// Call with the mutex held. It adds the text loader only when none is there, so one registered
// earlier for TextAsset stays in force.
void EnsureBuiltinLoaders(Store& s) {
    if (!s.loaders.count(std::type_index(typeid(TextAsset))))
        s.loaders[std::type_index(typeid(TextAsset))] =
            LoaderEntry{{".txt", ".json", ".csv", ".md", ".bytes"}, LoadTextFile};
}

}  // namespace

// The order is the search order: a file in the first folder hides one of the same name in the
// others. Store calls this while it is being built, so it must not use S().
std::vector<std::string> Resources::DefaultRoots() {
    return {build::kAssetDir, build::kGeneratedAssetDir, build::kBuildAssetDir};
}

void Resources::SetRoots(std::vector<std::string> roots) {
    std::lock_guard lock(S().mutex);
    S().roots = std::move(roots);
    // The same path may now lead to another file, so cached results no longer count. Assets held
    // elsewhere stay alive through their own pointers.
    S().cache.clear();
}

void Resources::AddRootFirst(const std::string& root) {
    std::lock_guard lock(S().mutex);
    S().roots.insert(S().roots.begin(), root);
    S().cache.clear();
}

const std::vector<std::string>& Resources::Roots() {
    return S().roots;
}

// Judges the text alone, without touching the disk; links are checked by Within once a file is
// found. Whole parts are compared, so "a/../b" is refused while "a..b" passes.
bool Resources::IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos || path.find(':') != std::string::npos)
        return false;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == ".." || part == ".") return false;
    return true;
}

namespace {
std::string KindOf(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "not a file";
    }
}
}  // namespace

std::optional<std::string> Resources::FindFile(const std::string& resourcePath,
                                               const std::vector<std::string>& extensions,
                                               const std::string& folder) {
    if (!IsSafeRelativePath(resourcePath)) {
        Log::Error("Resource path refused (it leaves the asset roots): " + resourcePath);
        return std::nullopt;
    }
    // Works on a copy, so the lock is not held during disk access and Listed can take it.
    std::vector<std::string> roots;
    {
        std::lock_guard lock(S().mutex);
        roots = S().roots;
    }
    for (const std::string& root : roots) {
        fs::path base = fs::path(root) / folder;
        // Roots come before extensions: with ".txt" and ".json", a note.json in the first root
        // wins over a note.txt in the second.
        for (const std::string& ext : extensions) {
#ifdef __EMSCRIPTEN__
            if (!Listed(base, resourcePath + ext)) continue;
#endif
            // The extension is appended, not swapped in, so a name with a dot such as "v1.2" stays
            // whole.
            fs::path candidate = base / (resourcePath + ext);
            std::error_code ec;
            const fs::file_status status = fs::status(candidate, ec);
            if (!fs::exists(status)) continue;
            if (!fs::is_regular_file(status)) {
                // A folder or a pipe in an override root would hang or fail the reader.
                Log::Warning("Resource " + resourcePath + ": " + candidate.string() +
                             " is not a regular file (" + KindOf(status) + "); skipped");
                continue;
            }
            if (!Within(root, candidate)) {
                Log::Error("Resource path refused (a link leads out of the asset roots): " +
                           resourcePath);
                // Ends the search instead of moving on, so a refused link is not quietly covered
                // by a file from a later root.
                return std::nullopt;
            }
            return candidate.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::FindScene(const std::string& name) {
    return FindFile(name, {".json"}, "Scenes");
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader) {
    std::lock_guard lock(S().mutex);
    // Replaces an earlier loader for the type; assets already cached stay as they are.
    S().loaders[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

void Resources::ClearCache() {
    std::lock_guard lock(S().mutex);
    S().cache.clear();
}

std::size_t Resources::ReleaseUnused() {
    std::size_t count = 0;
    // Passes until nothing more goes: a released sprite lets go of its texture, which may
    // then be held by the cache alone. Destroyed outside the lock, for the same reason.
    while (true) {
        // Declared outside the locked block, so the assets die after the unlock. Take a cached
        // sprite that holds a cached texture: the first pass frees the sprite, the second the
        // texture, the third finds nothing, and the result is 2.
        std::vector<std::shared_ptr<Asset>> released;
        {
            std::lock_guard lock(S().mutex);
            std::erase_if(S().cache, [&](auto& entry) {
                // A count of 1 means the cache is the last owner. The check and the move happen
                // under the lock, so no lookup can hand the asset out in between.
                if (entry.second.use_count() != 1) return false;
                released.push_back(std::move(entry.second));
                return true;
            });
        }
        if (released.empty()) return count;
        count += released.size();
    }
}

void Resources::RequestRelease() {
    S().releaseRequested = true;
}

bool Resources::TakeReleaseRequest() {
    // Reads and clears in one step, so a request made at the same moment is not lost. Several
    // requests before a take count as one.
    return S().releaseRequested.exchange(false);
}

std::size_t Resources::CachedCount() {
    std::lock_guard lock(S().mutex);
    return S().cache.size();
}

namespace {
// Asset roots and loaded assets belong to one runtime; the loaders stay registered.
void ResetResources() {
    // SetRoots also empties the cache, so this one call resets both.
    Resources::SetRoots(Resources::DefaultRoots());
}
ENGINE_PROCESS_STATE(ResetResources);
}  // namespace

std::optional<std::string> Resources::ReadFile(const std::string& path) {
    // One read of the whole file: copying through a string stream goes byte by byte in the
    // browser's library (a level's pictures and music took tens of milliseconds there).
    {
        std::ifstream sized(path, std::ios::binary | std::ios::ate);
        if (!sized) return std::nullopt;
        // (A folder may give any size here; its read fails.)
        if (const std::streamoff size = sized.tellg(); size >= 0 && size < (1ll << 31)) {
            std::string bytes(static_cast<std::size_t>(size), '\0');
            sized.seekg(0);
            if (!sized.read(bytes.data(), size)) return std::nullopt;
            return bytes;
        }
    }
    std::ifstream in(path, std::ios::binary);  // no size to ask for (a pipe)
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

// A null answer means not cached; it does not tell whether the file exists.
std::shared_ptr<Asset> Resources::FindCached(std::type_index type,
                                             const std::string& resourcePath) {
    std::lock_guard lock(S().mutex);
    auto cached = S().cache.find({type, resourcePath});
    return cached == S().cache.end() ? nullptr : cached->second;
}

std::shared_ptr<Asset> Resources::LoadAny(std::type_index type, const std::string& resourcePath) {
    Store& s = S();
    LoaderEntry entry;
    {
        std::lock_guard lock(s.mutex);
        EnsureBuiltinLoaders(s);
        auto cached = s.cache.find({type, resourcePath});
        if (cached != s.cache.end()) return cached->second;
        auto it = s.loaders.find(type);
        if (it == s.loaders.end()) {
            Log::Error(std::string("No loader registered for asset type ") + type.name());
            return nullptr;
        }
        // Copied so the loader can run without the lock: FindFile locks for itself, and a loader
        // may load further assets.
        entry = it->second;
    }
    auto file = FindFile(resourcePath, entry.extensions);
    // Failures are not cached, so a later request searches the roots again.
    if (!file) return nullptr;
    std::shared_ptr<Asset> asset = entry.loader(*file);
    if (!asset) return nullptr;
    asset->resourcePath = resourcePath;
    // Assets that decline caching are loaded anew on each request and live as long as their
    // holders keep them.
    if (!asset->KeptByCache()) return asset;
    std::lock_guard lock(s.mutex);
    s.cache[{type, resourcePath}] = asset;
    return asset;
}

}  // namespace engine
