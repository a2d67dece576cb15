/*
 * Turns the current reading position into error text and collects fixups for later.
 */
#include "Engine/Data/ReadContext.h"

namespace engine {

std::string ReadContext::Describe(const std::string& problem) const {
    // File "a.json", object "Canvas", field "color" give "a.json: object 'Canvas' field 'color':
    // ..."; empty parts are left out.
    std::string msg = file.empty() ? std::string("<data>") : file;
    if (!objectPath.empty()) msg += ": object '" + objectPath + "'";
    if (!field.empty()) msg += " field '" + field + "'";
    return msg + ": " + problem;
}

void ReadContext::Fail(const std::string& problem) const {
    throw DataError(Describe(problem));
}

void ReadContext::Defer(std::function<void()> fixup) {
    fixups.push_back(std::move(fixup));
}

GameObject* ReadContext::ResolvePath(const std::string& path) const {
    return resolver ? resolver(path) : nullptr;
}

}  // namespace engine
