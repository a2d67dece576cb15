#pragma once
// The list of every clip the tool writes, and how each kind of clip is finished.

#include <functional>
#include <string>
#include <vector>

#include "Signal.h"

namespace sfxgen {

enum class ClipKind {
    OneShot,  ///< faded in and out, tail trimmed
    Loop,     ///< seamless: no fades, the end flows into the start
};

struct Asset {
    std::string path;         ///< relative to the Resources root, e.g. "Sound/Logo.wav"
    std::string description;  ///< one line for the README and the log
    ClipKind kind = ClipKind::OneShot;
    double peakDb = -3.0;  ///< peak level after normalising
    std::function<Signal()> render;
};

/// Every clip: sound effects, dialogue voices and music, in a fixed order.
std::vector<Asset> AllAssets();

/// The finishing steps for the clip's kind: DC and rumble removal, click-free edges (one-shots)
/// and peak normalisation.
Signal Finish(const Asset& asset, Signal raw);

}  // namespace sfxgen
