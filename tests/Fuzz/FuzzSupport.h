#pragma once
// Shared by the fuzz targets: a quiet engine log and a crash on a broken round trip.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

/// Stops the run with a report when a promise of the format does not hold.
[[noreturn]] inline void Broken(const std::string& what, const std::string& detail) {
    std::fprintf(stderr, "round trip broken: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}

/// Turns off the log's echo and keeps the log from growing across millions of inputs.
void QuietLog();

}  // namespace fuzz
