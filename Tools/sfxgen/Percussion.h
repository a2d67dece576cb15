#pragma once
// Light percussion for the music: shaker, felt kick, brushed snap, wood block and a tiny
// finger cymbal. Pitch is ignored by the noise voices and tunes the pitched ones.

#include <memory>

#include "Instruments.h"

namespace sfxgen {

struct NoiseHitParams {
    double highpassHz = 4500.0;
    double bandHz = 7000.0;
    double q = 0.9;
    double lowpassHz = 10000.0;  ///< keeps the top octave from hissing
    double attack = 0.006;
    double decay = 0.03;  ///< time constant, seconds
    double gain = 1.0;
};

/// A short burst of band-passed noise (shaker, brush, snap).
class NoiseHit : public Instrument {
public:
    explicit NoiseHit(NoiseHitParams params) : p_(params) {}
    /// Pitch is ignored; velocity sets the level.
    void Play(const Note& note, Signal& out) const override;

private:
    NoiseHitParams p_;
};

/// Soft felt kick: a sine that drops from a thump to a low hum.
class SoftKick : public Instrument {
public:
    /// Pitch is ignored; velocity sets the level.
    void Play(const Note& note, Signal& out) const override;
};

std::unique_ptr<Instrument> MakeShaker();
std::unique_ptr<Instrument> MakeBrushSnap();
std::unique_ptr<Instrument> MakeSoftKick();
/// Wood block; pitch MIDI ~76-84 sounds natural.
std::unique_ptr<Instrument> MakeWoodBlock();
/// Finger cymbal / tiny triangle; pitch MIDI ~88-96.
std::unique_ptr<Instrument> MakeFingerCymbal();

}  // namespace sfxgen
