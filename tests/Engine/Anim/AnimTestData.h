#pragma once
// Skeleton files shared by the animation tests, and a throw-away asset root to load them from.
// Durations and steps are powers of two so that frame counts come out exact.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Engine/Anim/SkeletonData.h"
#include "Engine/Data/Resources.h"

namespace engine::animtest {

/// root -> body (y 1) -> head (y 2); two slots; a second skin; five animations:
/// "Idle" 1 s rotating the body, "Start" 0.5 s moving the root, "Wink" 0.25 s swapping the
/// head, "Smile" 0.25 s with no keys, "Steps" 1 s with a stepped scale and a colour ramp.
inline const char* kFeiJson = R"({
  "version": 1,
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "head", "parent": "body", "y": 2}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body",
     "attachments": {"body": {"sprite": "Sprites/Test/body"}}},
    {"name": "head", "bone": "head", "attachment": "head", "color": "#FF000080",
     "attachments": {"head": {"sprite": "Sprites/Test/head", "x": 0.5},
                     "head_blink": {"sprite": "Sprites/Test/head_blink"}}}
  ],
  "skins": {"Human": {"head": {"head": {"sprite": "Sprites/Test/head_human"}}}},
  "animations": {
    "Idle": {"duration": 1, "bones": {"body": {"rotate": [
      {"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}, {"time": 1, "angle": 0}]}}},
    "Start": {"bones": {"root": {"translate": [
      {"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 4, "y": 0}]}}},
    "Wink": {"duration": 0.25, "slots": {"head": {"attachment": [
      {"time": 0, "name": "head_blink"}, {"time": 0.125, "name": "head"}]}}},
    "Smile": {"duration": 0.25},
    "Steps": {
      "bones": {"head": {"scale": [
        {"time": 0.25, "x": 1, "y": 1, "curve": "stepped"}, {"time": 1, "x": 2, "y": 3}]}},
      "slots": {"body": {"color": [
        {"time": 0, "color": "#000000FF"}, {"time": 1, "color": "#FFFFFFFF"}]}}}
  }
})";

/// The second look: one bone, one slot, its own "Idle" (0.5 s) and "Start" (0.25 s).
inline const char* kHumanJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "human",
             "attachments": {"human": {"sprite": "Sprites/Test/human"}}}],
  "animations": {
    "Idle": {"duration": 0.5},
    "Start": {"duration": 0.25}
  }
})";

inline std::shared_ptr<SkeletonData> Read(const char* json, const std::string& path) {
    auto data = ReadSkeletonData(json, path + ".json");
    data->resourcePath = path;
    return data;
}

/// A fresh asset root for one test; the resource roots point at it until destroyed.
class TempAssets {
public:
    TempAssets() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "elves-anim-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root_ = pattern;
        Resources::SetRoots({root_.string()});
    }
    ~TempAssets() {
        Resources::SetRoots(Resources::DefaultRoots());
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    /// Writes `text` to <root>/<relative> and returns the full path.
    std::string Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file.string();
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace engine::animtest
