/*
 * Keeps one process-wide list of layer names, in which a name's position is its drawing rank.
 * Lookups search the list by name each time, so an index held by a caller may mean another layer
 * once SetNames() or ResetNames() has changed the list.
 */
#include "Engine/Render/SortingLayers.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Core/ProcessState.h"

namespace engine {
namespace {
const std::vector<std::string> kBuiltIn = {"Background", "Default", "Foreground", "UI", "Overlay"};
std::vector<std::string>& List() {
    static std::vector<std::string> names = kBuiltIn;
    return names;
}

// The project's names belong to the runtime that set them.
void ResetNames() {
    List() = kBuiltIn;
}
ENGINE_PROCESS_STATE(ResetNames);
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = List();
    auto it = std::find(names.begin(), names.end(), name);
    // With duplicate names the first position wins.
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int SortingLayers::IndexOrDefault(std::string_view name, std::string_view who) {
    int i = IndexOf(name);
    if (i >= 0) return i;
    // One line per unknown name, not one per frame.
    Log::Once("sorting layer " + std::string(name), LogLevel::Error,
              std::string(who) + ": unknown sorting layer \"" + std::string(name) +
                  "\"; drawing it on \"Default\"");
    // A project's own list may have no "Default"; the item then goes to layer 0, the farthest
    // back.
    int d = IndexOf("Default");
    return d >= 0 ? d : 0;
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

bool SortingLayers::IsOverlay(int index) {
    const auto& names = List();
    // The range check lets callers pass the -1 of a failed IndexOf() and get false.
    return index >= 0 && index < static_cast<int>(names.size()) && names[index] == "Overlay";
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    List() = names.empty() ? kBuiltIn : std::move(names);
}

}  // namespace engine
