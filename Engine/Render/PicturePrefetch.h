#pragma once
// Decodes the pictures a scene file names before the scene is built, several at a time, so
// that building it finds them in the resource cache. Without threads (the browser) it does
// nothing and pictures load one by one as objects ask for them.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

/// Every string in `doc` that could name a picture resource (a plain relative path),
/// once each, in the order met.
std::vector<std::string> PictureCandidates(const nlohmann::json& doc);

/// Loads the sprites among `paths` that exist into the resource cache, on up to
/// `threads` threads. Missing paths are skipped without a log line.
void PrefetchSprites(const std::vector<std::string>& paths, unsigned threads);

/// The scene preparer: prefetches the pictures of a parsed scene on the machine's cores.
void PrefetchScenePictures(const nlohmann::json& doc);

}  // namespace engine
