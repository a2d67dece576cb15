#include "Engine/Core/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float pixelsPerPoint = 1;
    bool fullScreen = false;
};
ScreenState& S() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::pixelsPerPoint() {
    return S().pixelsPerPoint;
}
bool Screen::fullScreen() {
    return S().fullScreen;
}
void Screen::SetSize(int width, int height) {
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}
void Screen::SetPixelsPerPoint(float scale) {
    S().pixelsPerPoint = scale > 0 ? scale : 1;
}
void Screen::SetFullScreen(bool full) {
    S().fullScreen = full;
}

}  // namespace engine
