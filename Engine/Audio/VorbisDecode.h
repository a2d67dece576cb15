#pragma once
// Ogg Vorbis bytes to 16-bit PCM. The browser build ships its sounds and music as Vorbis
// (a tenth of the WAV's size); they are decoded whole when the clip loads, so the mixer
// and everything after it see the same clip as on the desktop.

#include <cstdint>
#include <span>
#include <string>

#include "Engine/Audio/Pcm16Clip.h"

namespace engine {

/// Decodes a whole Ogg Vorbis stream. False with a one-line `error` (no file name: the
/// caller adds it) when the bytes are not Vorbis, are damaged before any sound, have more
/// than two channels, or hold no sound at all. Safe on any thread.
bool DecodeVorbis(std::span<const uint8_t> bytes, Pcm16Clip& out, std::string& error);

}  // namespace engine
