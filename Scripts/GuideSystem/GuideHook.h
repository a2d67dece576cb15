#pragma once
// How gameplay code advances the tutorial guide without depending on it: the guide
// sequence (a component registered as "GuideManager" with a reflected
// "GuideTheNextButton" operation) may be absent from a level.

namespace GuideHook {

/// True when a guide sequence is active in the loaded scenes.
bool Exists();
/// Starts the guide's next step; false (and nothing happens) when there is no guide.
bool GuideTheNextButton();

}  // namespace GuideHook
