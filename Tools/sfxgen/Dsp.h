#pragma once
// Synth building blocks: a portable random source, oscillators, envelopes, filters, a delay
// and a small reverb. Everything here is plain arithmetic so a render is repeatable.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfxgen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

/// Deterministic random source (SplitMix64). The standard distributions are not used because
/// their output differs between library implementations; this one is the same everywhere.
class Rng {
public:
    /// A stream determined entirely by the seed.
    explicit Rng(uint64_t seed) : state_(seed) {}
    /// Next 64 random bits.
    uint64_t NextU64();
    /// Uniform in [0, 1).
    double Uniform();
    /// Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    /// Uniform in [-1, 1).
    double Bipolar() { return Range(-1.0, 1.0); }
    /// Uniform integer in [0, n). Warning: n must be positive.
    int Below(int n);

private:
    uint64_t state_;
};

/// Mixes two values into a seed, so each note gets its own random stream whatever the
/// order in which notes are rendered.
uint64_t HashSeed(uint64_t a, uint64_t b);

/// Slow random wobble in [-1, 1]: a new random target every 1/hz seconds, reached along a
/// smooth curve. Used for flutter, drift and "alive" levels.
class SmoothNoise {
public:
    /// Wobbles at about `hz` changes per second.
    SmoothNoise(double sampleRate, double hz, uint64_t seed);
    /// Value for the next sample.
    double Next();

private:
    Rng rng_;
    double step_;
    double phase_ = 0.0;
    double from_, to_;
};

/// Frequency of a (possibly fractional) MIDI note number; 69 is A4 = 440 Hz.
double MidiToHz(double midi);
/// Amplitude factor of a level in dB (-6 dB ≈ 0.5).
double DbToGain(double db);
/// Level in dB of an amplitude factor; silence reads as -240 dB rather than -infinity.
double GainToDb(double gain);

/// 0 → 1 over x in [0, 1] with zero slope at both ends (raised cosine); clamps outside.
double SmoothStep(double x);

/// Percussive envelope: smooth rise over `attack` seconds, then exponential decay with time
/// constant `tau` seconds.
double PercEnvelope(double t, double attack, double tau);

/// Attack-decay-sustain-release envelope. Every segment is smooth, and the release reaches
/// exactly zero, so notes never click.
struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.8;
    double release = 0.1;

    /// Level at time t of a note whose key is held for `gate` seconds.
    double At(double t, double gate) const;
    /// Time at which the note has fully released.
    double End(double gate) const { return gate + release; }
};

/// Correction term that removes most aliasing from a saw or pulse step (PolyBLEP).
double PolyBlep(double phase, double increment);

/// Phase-accumulating oscillator; the frequency may change every sample.
class Oscillator {
public:
    /// phase is the starting point in cycles, [0, 1).
    Oscillator(double sampleRate, double phase = 0.0) : sampleRate_(sampleRate), phase_(phase) {}
    /// Each call returns the current sample and advances by one sample at `hz`.
    double Sine(double hz);
    /// Band-limited sawtooth in [-1, 1].
    double Saw(double hz);
    /// Band-limited pulse with the given duty cycle (0.5 is a square).
    double Pulse(double hz, double width = 0.5);
    /// Triangle in [-1, 1] (not band-limited; its harmonics fall fast enough).
    double Triangle(double hz);

private:
    double Step(double hz);
    double sampleRate_;
    double phase_;
};

/// One-pole lowpass; gentle 6 dB/octave smoothing.
class OnePoleLowpass {
public:
    /// Cutoff is clamped to a safe range below Nyquist.
    void SetCutoff(double hz, double sampleRate);
    /// Filters one sample.
    double Process(double x) { return z_ += a_ * (x - z_); }

private:
    double a_ = 1.0;
    double z_ = 0.0;
};

/// One-pole highpass; used to keep DC and rumble out.
class OnePoleHighpass {
public:
    /// Cutoff is clamped to a safe range below Nyquist.
    void SetCutoff(double hz, double sampleRate) { low_.SetCutoff(hz, sampleRate); }
    /// Filters one sample.
    double Process(double x) { return x - low_.Process(x); }

private:
    OnePoleLowpass low_;
};

/// Second-order filter from the usual cookbook formulas (transposed direct form II).
class Biquad {
public:
    enum class Type { Lowpass, Highpass, Bandpass, Peak, LowShelf, HighShelf };
    /// Bandpass has 0 dB gain at its centre. gainDb is used by Peak and the shelves only.
    void Set(Type type, double hz, double q, double sampleRate, double gainDb = 0.0);
    /// Filters one sample. Warning: retuning while a loud signal runs through can thump;
    /// use Svf for sweeps.
    double Process(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

/// State-variable filter (topology-preserving form): stays stable when its cutoff is swept
/// every sample, which the pads and brass rely on.
class Svf {
public:
    struct Output {
        double low, band, high;
    };
    /// Cutoff (clamped below Nyquist) and resonance; cheap enough to call every few samples.
    void Set(double hz, double q, double sampleRate);
    /// Filters one sample into its lowpass, bandpass and highpass outputs.
    Output Process(double x);

private:
    double g_ = 0, k_ = 1, a1_ = 1, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

/// Two-pole resonator with unity gain at 0 Hz, as used for vowel formants; cascading several
/// gives the natural relative formant levels.
class Resonator {
public:
    /// Centre frequency and -3 dB bandwidth, both in Hz.
    void Set(double hz, double bandwidth, double sampleRate);
    /// Filters one sample.
    double Process(double x);

private:
    double a_ = 1, b_ = 0, c_ = 0;
    double y1_ = 0, y2_ = 0;
};

/// Circular delay line with fractional (linear) reads.
class DelayLine {
public:
    /// Holds up to maxSamples of history; longer reads are clamped.
    explicit DelayLine(size_t maxSamples);
    /// Pushes one sample.
    void Write(double x);
    /// Value written `delay` samples ago (1 = the previous write).
    double Read(double delay) const;

private:
    std::vector<double> buffer_;
    size_t pos_ = 0;
};

/// Echo with a darkening feedback path. Process returns the wet signal only.
class FeedbackDelay {
public:
    /// feedback below 1; dampHz darkens each repeat.
    FeedbackDelay(double sampleRate, double seconds, double feedback, double dampHz);
    /// Feeds one sample in and returns the echo.
    double Process(double x);

private:
    DelayLine line_;
    double delay_;
    double feedback_;
    OnePoleLowpass damp_;
};

/// Small plate-like reverb: parallel damped combs into series allpasses (Schroeder/Moorer
/// layout), with a pre-delay and a band-limited input so the tail stays warm.
/// Process returns the wet signal only.
class Reverb {
public:
    /// roomSize and damping are 0..1; larger rooms ring longer, more damping is darker.
    Reverb(double sampleRate, double roomSize, double damping, double predelaySeconds = 0.02);
    /// Feeds one sample in and returns the reverberation.
    double Process(double x);

private:
    struct Comb {
        std::vector<double> buffer;
        size_t pos = 0;
        double store = 0;
    };
    struct Allpass {
        std::vector<double> buffer;
        size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    DelayLine predelay_;
    double predelaySamples_;
    double feedback_;
    double damping_;
    OnePoleLowpass inputLow_;
    OnePoleHighpass inputHigh_;
};

}  // namespace sfxgen
