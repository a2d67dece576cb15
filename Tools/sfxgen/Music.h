#pragma once
// The four looping music tracks under "Music/".

#include <vector>

#include "Catalog.h"

namespace sfxgen {

/// "Music/MainMenu.wav", "Music/LevelSelect.wav", "Music/Level_Bgm.wav", "Music/PlotBgm.wav".
std::vector<Asset> MusicAssets();

}  // namespace sfxgen
