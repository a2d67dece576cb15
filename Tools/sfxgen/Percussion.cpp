/*
 * Renders drum sounds as filtered noise bursts or a falling sine, adding them sample by sample
 * into the caller's signal so that notes can overlap. Both Play methods keep their filter, random
 * and phase state in locals, so one voice object can play many notes and each starts fresh. The
 * factory functions only fill in parameters, and the two pitched sounds reuse Modal.
 */
#include "Percussion.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace sfxgen {

void NoiseHit::Play(const Note& note, Signal& out) const {
    const double sr = out.sampleRate;
    Rng rng(note.seed);
    Biquad high, band, low;
    high.Set(Biquad::Type::Highpass, p_.highpassHz, 0.7, sr);
    band.Set(Biquad::Type::Bandpass, p_.bandHz, p_.q, sr);
    low.Set(Biquad::Type::Lowpass, p_.lowpassHz, 0.7, sr);
    const long long start = out.IndexOf(note.start);
    // Seven time constants bring the tail down to e^-7, about 0.0009 or -61 dB, so little is left
    // to cut off. With the shaker's attack of 0.006 and decay of 0.03 that makes 0.216 s.
    const long long n = static_cast<long long>((p_.attack + p_.decay * 7.0) * sr);
    const double level = p_.gain * std::clamp(note.velocity, 0.0, 1.0);
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double env =
            SmoothStep(t / p_.attack) * std::exp(-std::max(0.0, t - p_.attack) / p_.decay);
        out.Add(start + i,
                level * env * low.Process(band.Process(high.Process(rng.Bipolar()))) * 2.0);
    }
}

void SoftKick::Play(const Note& note, Signal& out) const {
    const double sr = out.sampleRate;
    const long long start = out.IndexOf(note.start);
    const long long n = static_cast<long long>(0.5 * sr);
    const double level = std::clamp(note.velocity, 0.0, 1.0);
    double phase = 0.0;
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double hz = 48.0 + 75.0 * std::exp(-t / 0.03);
        // The frequency slides from 123 Hz towards 48 Hz, so phase is summed in cycles, one sample
        // at a time. Using hz * t instead would give the wrong pitch while hz is changing.
        phase += hz / sr;
        const double env = SmoothStep(t / 0.003) * std::exp(-t / 0.11);
        out.Add(start + i, level * env * std::sin(kTwoPi * phase));
    }
}

std::unique_ptr<Instrument> MakeShaker() {
    NoiseHitParams p;
    p.highpassHz = 3500.0;
    p.bandHz = 6000.0;
    p.lowpassHz = 9000.0;
    return std::make_unique<NoiseHit>(p);
}

std::unique_ptr<Instrument> MakeBrushSnap() {
    NoiseHitParams p;
    p.highpassHz = 900.0;
    p.bandHz = 2200.0;
    p.q = 0.8;
    p.attack = 0.003;
    p.decay = 0.045;
    return std::make_unique<NoiseHit>(p);
}

std::unique_ptr<Instrument> MakeSoftKick() {
    return std::make_unique<SoftKick>();
}

std::unique_ptr<Instrument> MakeWoodBlock() {
    ModalParams p;
    p.partials = {{1.0, 1.0, 0.045}, {2.71, 0.35, 0.018}, {4.9, 0.1, 0.008}};
    // An exponent of 0 keeps the decay times as listed whatever the pitch.
    p.decayPitchExponent = 0.0;
    p.attack = 0.0008;
    p.clickGain = 0.15;
    p.clickHz = 3500.0;
    p.clickDecay = 0.0015;
    return std::make_unique<Modal>(p);
}

std::unique_ptr<Instrument> MakeFingerCymbal() {
    ModalParams p;
    p.partials = {{1.0, 1.0, 0.9}, {1.51, 0.45, 0.55}, {2.47, 0.25, 0.3}, {3.71, 0.12, 0.15}};
    p.decayPitchExponent = 0.0;
    p.attack = 0.001;
    p.clickGain = 0.05;
    p.clickHz = 8000.0;
    p.clickDecay = 0.001;
    return std::make_unique<Modal>(p);
}

}  // namespace sfxgen
