/*
 * Level, filter and fade steps for finished clips, plus the wrapping of a long render onto a loop.
 * Most steps rewrite the samples in place, while FoldToLoop builds a new buffer. Times become
 * sample counts through the buffer's own rate, and the level steps rescan Peak on each call. Order
 * therefore matters: filtering or fading after NormalizePeak can move the peak off its target.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace sfxgen {

// Adding 0.5 before the cast rounds to the nearest sample; a negative duration gives an empty
// buffer.
Signal::Signal(int rate, double seconds)
    : sampleRate(rate), samples(static_cast<size_t>(std::max(0.0, seconds) * rate + 0.5), 0.0f) {}

long long Signal::IndexOf(double seconds) const {
    return static_cast<long long>(std::llround(seconds * sampleRate));
}

void Signal::Mix(const Signal& other, double gain, double offsetSeconds) {
    const long long offset = IndexOf(offsetSeconds);
    // With a negative offset the first samples of `other` fall below index 0, where Add drops
    // them.
    for (size_t i = 0; i < other.samples.size(); ++i) {
        Add(offset + static_cast<long long>(i), gain * other.samples[i]);
    }
}

double Peak(const Signal& s) {
    double peak = 0.0;
    for (float v : s.samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

void NormalizePeak(Signal& s, double dbfs) {
    const double peak = Peak(s);
    // Dividing by a near-zero peak would blow up the residue of a silent clip.
    if (peak < 1e-9) return;
    const double gain = DbToGain(dbfs) / peak;
    for (float& v : s.samples) v = static_cast<float>(v * gain);
}

double TailLevelDb(const Signal& s, double seconds) {
    const size_t n = std::min(s.samples.size(), static_cast<size_t>(seconds * s.sampleRate));
    if (n == 0) return -200.0;
    double sum = 0.0;
    for (size_t i = s.samples.size() - n; i < s.samples.size(); ++i)
        sum += s.samples[i] * s.samples[i];
    // Subtracting decibels compares the levels as a ratio: an RMS of 0.05 under a peak of 0.5
    // gives -20 dB.
    return GainToDb(std::sqrt(sum / static_cast<double>(n))) - GainToDb(Peak(s));
}

void RemoveMean(Signal& s) {
    if (s.samples.empty()) return;
    double sum = 0.0;
    for (float v : s.samples) sum += v;
    const double mean = sum / static_cast<double>(s.samples.size());
    for (float& v : s.samples) v = static_cast<float>(v - mean);
}

void HighPass(Signal& s, double hz) {
    // Two passes of a one-pole filter: a steeper slope without a resonant bump.
    for (int pass = 0; pass < 2; ++pass) {
        // Constructed inside the loop so the second pass starts with fresh filter state.
        OnePoleHighpass hp;
        hp.SetCutoff(hz, s.sampleRate);
        for (float& v : s.samples) v = static_cast<float>(hp.Process(v));
    }
}

void FadeIn(Signal& s, double seconds) {
    const size_t n = std::min(s.samples.size(), static_cast<size_t>(seconds * s.sampleRate));
    for (size_t i = 0; i < n; ++i) {
        s.samples[i] = static_cast<float>(s.samples[i] * SmoothStep(static_cast<double>(i) / n));
    }
}

void FadeOut(Signal& s, double seconds) {
    const size_t size = s.samples.size();
    const size_t n = std::min(size, static_cast<size_t>(seconds * s.sampleRate));
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i + 1) / n;  // the last sample is exactly zero
        s.samples[size - n + i] =
            static_cast<float>(s.samples[size - n + i] * (1.0 - SmoothStep(x)));
    }
}

void TrimTail(Signal& s, double belowPeakDb, double fadeSeconds) {
    const double threshold = Peak(s) * DbToGain(belowPeakDb);
    size_t last = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        if (std::fabs(s.samples[i]) > threshold) last = i;
    }
    // The fade starts just after the last loud sample: with last = 1000 and 441 fade samples, 1442
    // are kept and 1001 to 1441 fade. A buffer ending sooner fades into the loud part.
    const size_t keep =
        std::min(s.samples.size(), last + static_cast<size_t>(fadeSeconds * s.sampleRate) + 1);
    s.samples.resize(keep);
    FadeOut(s, fadeSeconds);
}

Signal FoldToLoop(const Signal& render, double prerollSeconds, double loopSeconds) {
    Signal loop;
    loop.sampleRate = render.sampleRate;
    const long long length = render.IndexOf(loopSeconds);
    const long long preroll = render.IndexOf(prerollSeconds);
    // At least one sample, so the modulo below never divides by zero.
    loop.samples.assign(static_cast<size_t>(std::max(1LL, length)), 0.0f);
    const long long n = static_cast<long long>(loop.samples.size());
    for (size_t i = 0; i < render.samples.size(); ++i) {
        long long t = static_cast<long long>(i) - preroll;
        // C++ remainders keep the dividend's sign, so n is added first: t = -3 with n = 10 lands
        // at 7, putting the preroll at the loop's end.
        t = ((t % n) + n) % n;
        loop.samples[static_cast<size_t>(t)] += render.samples[i];
    }
    return loop;
}

}  // namespace sfxgen
