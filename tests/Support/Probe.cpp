/*
 * Logs component hooks as label.what entries in one shared journal, which Only filters by label.
 */
#include "Support/Probe.h"

#include <stdexcept>

#include "Engine/Data/Reflect.h"

namespace testing_support {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Update() {
    // Counted and noted before the throw, so a failing update still leaves its entry.
    ++updates;
    Note("Update");
    if (throwInUpdate) throw std::runtime_error("boom");
}

std::vector<std::string> Only(const std::string& label) {
    std::vector<std::string> out;
    // Matching the dot too keeps label "a" from catching "ab.Start"; "a.Start" yields "Start".
    for (const std::string& e : Journal())
        if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
    return out;
}

ENGINE_REFLECT(Probe) {
    type.Field("label", &Probe::label)
        .Field("throwInUpdate", &Probe::throwInUpdate)
        .State("updates", &Probe::updates)
        .Method("Ping", &Probe::Ping)
        .Method("Say", &Probe::Say)
        .Method("SetCount", &Probe::SetCount);
}

}  // namespace testing_support
