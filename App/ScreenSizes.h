#pragma once
// Screen sizes for the harness: parsing "WxH", the shapes the layout check covers, and
// running every registered layout check at each of them.

#include <string>
#include <vector>

namespace app {

struct ScreenSize {
    int width = 0, height = 0;
};

/// "1024x768" → {1024, 768}; false for anything else (or a side under 16 pixels).
bool ParseScreenSize(const std::string& text, ScreenSize& out);
std::string ToString(ScreenSize s);

/// Every screen shape a player may have, from 4:3 tablets to 21:9 phones and monitors.
const std::vector<ScreenSize>& LayoutCheckSizes();

/// Runs the layout checks with the screen at each size in turn and puts it back after.
/// Each fault comes back as "<screen> <W>x<H>: <fault>".
std::vector<std::string> CheckLayoutAt(const std::string& screen,
                                       const std::vector<ScreenSize>& sizes);

}  // namespace app
