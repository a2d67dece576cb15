// The fuzz build holds the readers only. The play-script reader's file also runs scripts,
// which reaches the renderer for the `screen` command; the fuzz targets never run a script,
// so these stand in for the render module here and are never called.
#include <cstdlib>

#include "Engine/Render/Renderer.h"

namespace engine {

const RenderSettings& Renderer::Settings() {
    std::abort();  // not reachable from a fuzz target: scripts are read, never run
}

void Renderer::Configure(const RenderSettings&) {
    std::abort();
}

}  // namespace engine
