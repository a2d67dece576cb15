#pragma once
// State of one data file being read: where we are (for messages) and the references to
// resolve once the whole object tree exists.

#include <functional>
#include <string>
#include <vector>

#include "Engine/Data/DataError.h"

namespace engine {

class GameObject;
class PendingAssets;

class ReadContext {
public:
    ReadContext() = default;
    ReadContext(std::string f, std::string object, std::string fieldName)
        : file(std::move(f)), objectPath(std::move(object)), field(std::move(fieldName)) {}

    std::string file;
    std::string objectPath;
    std::string field;

    /// Throws a DataError naming file, object and field.
    [[noreturn]] void Fail(const std::string& problem) const;
    /// The message Fail would throw (for non-fatal log lines).
    std::string Describe(const std::string& problem) const;

    /// Runs `fixup` after the tree is built (references to other objects).
    void Defer(std::function<void()> fixup);
    /// Finds an object of this file by path from its roots ("Canvas/Panel"); null if none.
    GameObject* ResolvePath(const std::string& path) const;

    std::function<GameObject*(const std::string&)> resolver;
    /// When set, asset fields are filled later through it instead of loading at once.
    PendingAssets* pendingAssets = nullptr;
    std::vector<std::function<void()>> fixups;
};

}  // namespace engine
