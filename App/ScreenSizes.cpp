/*
 * Parses and prints screen sizes and runs the registered layout checks at a list of them.
 * CheckLayoutAt changes the global screen size while it works, so the checks see each size as the
 * current one.
 */
#include "App/ScreenSizes.h"

#include <charconv>

#include "Engine/Core/HarnessBridge.h"
#include "Engine/Core/Screen.h"

namespace app {

bool ParseScreenSize(const std::string& text, ScreenSize& out) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const char* b, const char* e, int& v) {
        auto [p, ec] = std::from_chars(b, e, v);
        // p == e demands that the number fills its whole part, so "800x600x" fails. `v` may
        // already be written when this returns false: "8x600" leaves the width at 8.
        return ec == std::errc() && p == e && v >= 16 && v <= 16384;
    };
    const char* s = text.data();
    return number(s, s + x, out.width) && number(s + x + 1, s + text.size(), out.height);
}

std::string ToString(ScreenSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

const std::vector<ScreenSize>& LayoutCheckSizes() {
    static const std::vector<ScreenSize> sizes = {{800, 600},   {1024, 768},  {1280, 720},
                                                  {1920, 1080}, {2340, 1080}, {2560, 1080},
                                                  {2048, 1536}};
    return sizes;
}

std::vector<std::string> CheckLayoutAt(const std::string& screen,
                                       const std::vector<ScreenSize>& sizes) {
    std::vector<std::string> out;
    const ScreenSize before{engine::Screen::width(), engine::Screen::height()};
    for (ScreenSize size : sizes) {
        engine::Screen::SetSize(size.width, size.height);
        // A fresh list for each size, so each fault is labelled with the size that caused it.
        std::vector<std::string> faults;
        for (const auto& check : engine::HarnessBridge::Get().layoutChecks) check(faults);
        for (const std::string& f : faults) out.push_back(screen + " " + ToString(size) + ": " + f);
    }
    engine::Screen::SetSize(before.width, before.height);
    return out;
}

}  // namespace app
