#pragma once
// Where F12 screenshots go: the user's pictures folder.

#include <filesystem>
#include <string>

namespace engine {

/// XDG_PICTURES_DIR, else the XDG user-dirs setting, else ~/Pictures. Empty when there is no
/// home folder.
std::filesystem::path PicturesFolder();

/// A new file name in `folder` for a screenshot taken now ("ElvesInTheSun_20240131_120000.png",
/// with a counter when that exists).
std::filesystem::path NewScreenshotPath(const std::filesystem::path& folder);

}  // namespace engine
