#include "Engine/UI/UIScreen.h"

namespace engine {

// Until the window reports its size, the UI lays out for the reference resolution.
Vector2 UIScreenSize() {
    return {1920.f, 1080.f};
}

}  // namespace engine
