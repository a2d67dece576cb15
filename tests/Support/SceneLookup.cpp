#include "Support/SceneLookup.h"

namespace testing_support {

void FailLookup(const std::string& what) {
    // Recorded first: a lookup inside an engine hook has its exception caught and logged.
    ADD_FAILURE() << what;
    throw LookupFailed(what);
}

engine::GameObject& SceneLookup::Obj(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    if (!g) FailLookup("no active object " + path);
    return *g;
}

}  // namespace testing_support
