#pragma once
// The state dump: every loaded object (path, active, world position) with every
// component's reflected fields, as JSON. Written by --dump and the script's `dump`.

#include <string>

namespace engine {

/// The dump as JSON text.
std::string DumpStateText();
/// Writes the dump; false (one log line) when the file cannot be written.
bool WriteStateDump(const std::string& path);

}  // namespace engine
