/*
 * Loads queued pictures ahead of use, a time slice at a time. Names come in singly or from a
 * prefab's document, Step works through them in order, and held_ keeps a reference to each loaded
 * sprite.
 */
#include "Engine/Render/PictureWarmer.h"

#include "Engine/Core/ProcessState.h"
#include "Engine/Data/Resources.h"
#include "Engine/Data/SceneFormat.h"
#include "Engine/Render/PicturePrefetch.h"
#include "Engine/Render/Sprite.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kWarmsAhead = true;
#else
constexpr bool kWarmsAhead = false;
#endif

bool& WarmsAheadNow() {
    static bool warm = kWarmsAhead;
    return warm;
}
void ResetWarmsAhead() {
    WarmsAheadNow() = kWarmsAhead;
}
ENGINE_PROCESS_STATE(ResetWarmsAhead);

}  // namespace

bool PictureWarmer::WarmsAhead() {
    return WarmsAheadNow();
}

void PictureWarmer::SetWarmsAhead(bool warm) {
    WarmsAheadNow() = warm;
}

void PictureWarmer::Add(std::string picturePath) {
    queue_.push_back(std::move(picturePath));
}

void PictureWarmer::AddNamedIn(const Prefab& objectTemplate) {
    // A prefab without a document adds nothing.
    if (!objectTemplate.doc) return;
    for (std::string& name : PictureCandidates(*objectTemplate.doc)) Add(std::move(name));
}

std::shared_ptr<Prefab> PictureWarmer::AddNamedIn(const std::string& templatePath) {
    auto prefab = Resources::Load<Prefab>(templatePath);
    if (prefab) AddNamedIn(*prefab);
    return prefab;
}

// The clock is read only after a load, so even a zero budget handles one picture and a slow one
// can overrun. A failed load is passed over, not retried. Returns true while pictures remain.
bool PictureWarmer::Step(std::chrono::microseconds budget) {
    const auto start = std::chrono::steady_clock::now();
    while (!Done()) {
        if (auto sprite = Resources::Load<Sprite>(queue_[next_]))
            held_.push_back(std::move(sprite));
        ++next_;
        if (std::chrono::steady_clock::now() - start >= budget) break;
    }
    return !Done();
}

}  // namespace engine
