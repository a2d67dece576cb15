#pragma once
// A mono sample buffer and the finishing steps every clip goes through before it is written.

#include <cstddef>
#include <vector>

namespace sfxgen {

/// Mono audio at a fixed sample rate; samples are nominally in [-1, 1].
struct Signal {
    int sampleRate = 44100;
    std::vector<float> samples;

    Signal() = default;
    /// A silent buffer long enough for `seconds`.
    Signal(int rate, double seconds);

    /// Number of samples.
    size_t Size() const { return samples.size(); }
    /// Length in seconds.
    double Duration() const { return static_cast<double>(samples.size()) / sampleRate; }
    /// Sample index of a time in seconds (rounded to nearest).
    long long IndexOf(double seconds) const;
    /// Adds v at index; indices outside the buffer are dropped (notes may ring past the end).
    void Add(long long index, double v) {
        if (index >= 0 && static_cast<size_t>(index) < samples.size()) {
            samples[static_cast<size_t>(index)] += static_cast<float>(v);
        }
    }
    /// Adds `other` scaled by gain, starting at offsetSeconds. Warning: both buffers must have
    /// the same sample rate.
    void Mix(const Signal& other, double gain, double offsetSeconds = 0.0);
};

/// Largest absolute sample value.
double Peak(const Signal& s);
/// Scales the whole buffer so its peak sits at `dbfs` (e.g. -3). Silence is left alone.
void NormalizePeak(Signal& s, double dbfs);
/// Subtracts the mean; keeps a looping clip seamless, unlike a filter.
void RemoveMean(Signal& s);
/// Removes DC and sub-audio rumble with a gentle high-pass (for one-shot clips).
void HighPass(Signal& s, double hz);
/// RMS level of the last `seconds`, in dB relative to the peak.
double TailLevelDb(const Signal& s, double seconds);
/// Raised-cosine fades at the start and end, so a clip never starts or stops with a click.
void FadeIn(Signal& s, double seconds);
void FadeOut(Signal& s, double seconds);
/// Cuts the tail once it has decayed below `belowPeakDb` relative to the peak, keeping a short
/// fade so the cut is inaudible.
void TrimTail(Signal& s, double belowPeakDb, double fadeSeconds);
/// Wraps a render onto one loop: the sample at time t (t = 0 lies `prerollSeconds` into the
/// render) lands at t modulo the loop length. Tails that ring past the loop end therefore
/// continue at its start, which makes the loop seamless.
Signal FoldToLoop(const Signal& render, double prerollSeconds, double loopSeconds);

}  // namespace sfxgen
