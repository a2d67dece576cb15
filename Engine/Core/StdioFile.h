#pragma once
// A C stdio file owned by a unique_ptr, closed on every way out of the code that opened it
// (the PNG and WAV readers and writers work through C libraries that take FILE*).

#include <cstdio>
#include <memory>

namespace engine {

struct StdioFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

}  // namespace engine
