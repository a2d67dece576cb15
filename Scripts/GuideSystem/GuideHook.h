#pragma once
// How gameplay code advances the tutorial: the level's guide (`GuideManager::S`) may be
// absent, so callers ask first, then start its next step.

namespace GuideHook {

/// True when the loaded level has a guide.
bool Exists();
/// Starts the guide's next step; false (and nothing happens) when there is no guide.
bool GuideTheNextButton();

}  // namespace GuideHook
