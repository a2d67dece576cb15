#include "Catalog.h"

#include <algorithm>

#include "Effects.h"
#include "Music.h"

namespace sfxgen {

std::vector<Asset> AllAssets() {
    std::vector<Asset> all = EffectAssets();
    for (Asset& a : MusicAssets()) all.push_back(std::move(a));
    return all;
}

Signal Finish(const Asset& asset, Signal raw) {
    if (asset.kind == ClipKind::Loop) {
        // Filters or fades would break the seam; the mean is the only DC there is to remove.
        RemoveMean(raw);
    } else {
        HighPass(raw, 25.0);
        // A tail still ringing when the render ends is eased out, not cut.
        if (TailLevelDb(raw, 0.05) > -50.0) FadeOut(raw, std::min(0.6, 0.3 * raw.Duration()));
        TrimTail(raw, -60.0, 0.04);
        FadeIn(raw, 0.0015);
    }
    NormalizePeak(raw, asset.peakDb);
    return raw;
}

}  // namespace sfxgen
