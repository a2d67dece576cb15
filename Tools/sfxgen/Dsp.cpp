/*
 * Produces and shapes sound one sample at a time, in double precision. The level, pitch and
 * envelope functions keep no state, while the random source, oscillators, filters and delays carry
 * theirs from call to call, so an instance belongs to one signal and is stepped once per sample.
 * Filters are tuned first, turning hertz into coefficients, and retuning leaves their memory
 * alone. The echo and the reverb combine the delay line with the one-pole filters.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

// The state only advances by an odd constant, so it passes through all 2^64 values before
// repeating; the scrambling works on a copy. Unsigned wraparound is intended.
uint64_t Rng::NextU64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // Keeps 53 bits, as many as a double holds exactly, and divides by 2^53, so the largest result
    // is just under 1.
    return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

int Rng::Below(int n) {
    return static_cast<int>(NextU64() % static_cast<uint64_t>(n));
}

uint64_t HashSeed(uint64_t a, uint64_t b) {
    // Multiplying only `a` makes the argument order matter: (1, 2) and (2, 1) start from different
    // states.
    Rng mix(a * 0x2545F4914F6CDD1Dull + b);
    return mix.NextU64();
}

SmoothNoise::SmoothNoise(double sampleRate, double hz, uint64_t seed)
    : rng_(seed), step_(hz / sampleRate) {
    from_ = rng_.Bipolar();
    to_ = rng_.Bipolar();
}

double SmoothNoise::Next() {
    const double v = from_ + (to_ - from_) * SmoothStep(phase_);
    phase_ += step_;
    if (phase_ >= 1.0) {
        // Subtracting 1 instead of resetting keeps the overshoot, so the rate does not drift. One
        // subtraction is enough only while `hz` does not exceed the sample rate.
        phase_ -= 1.0;
        from_ = to_;
        to_ = rng_.Bipolar();
    }
    return v;
}

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
double GainToDb(double gain) {
    return 20.0 * std::log10(std::max(gain, 1e-12));
}

double SmoothStep(double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// The decay runs from t = 0, not from the end of the attack, so the peak stays below 1: attack
// 0.01 and tau 0.1 give about 0.905 at t = 0.01. `tau` must be positive.
double PercEnvelope(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    const double rise = attack > 0.0 ? SmoothStep(t / attack) : 1.0;
    return rise * std::exp(-t / tau);
}

double Adsr::At(double t, double gate) const {
    if (t < 0.0) return 0.0;
    auto held = [this](double u) {
        if (u < attack) return SmoothStep(u / attack);
        if (decay <= 0.0) return sustain;
        return sustain + (1.0 - sustain) * (1.0 - SmoothStep((u - attack) / decay));
    };
    if (t < gate) return held(t);
    if (release <= 0.0) return 0.0;
    const double x = (t - gate) / release;
    if (x >= 1.0) return 0.0;
    // Release starts from the level reached at the gate, so a note let go during its attack does
    // not jump. With attack 0.01, release 0.1 and gate 0.005 that level is 0.5, and halfway
    // through the release it is 0.5 * 0.25 = 0.125.
    return held(gate) * (1.0 - x) * (1.0 - x);
}

// Nonzero only within one sample of the wrap: it climbs from 0 to 1 just before and from -1 to 0
// just after. Subtracted from a saw, it makes the drop pass through zero.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator::Step(double hz) {
    const double inc = hz / sampleRate_;
    phase_ += inc;
    // Floor also wraps steps longer than a cycle and negative frequencies.
    phase_ -= std::floor(phase_);
    return inc;
}

double Oscillator::Sine(double hz) {
    const double p = phase_;
    Step(hz);
    return std::sin(kTwoPi * p);
}

double Oscillator::Saw(double hz) {
    const double p = phase_;
    const double inc = Step(hz);
    return 2.0 * p - 1.0 - PolyBlep(p, inc);
}

double Oscillator::Pulse(double hz, double width) {
    const double p = phase_;
    const double inc = Step(hz);
    double v = p < width ? 1.0 : -1.0;
    v += PolyBlep(p, inc);
    // Shifts the phase so the falling edge at `width` lands on 0, where PolyBlep expects a step: p
    // = 0.6 with width 0.5 becomes 0.1.
    v -= PolyBlep(std::fmod(p + 1.0 - width, 1.0), inc);
    // A width of 0.25 has mean -0.5, so the levels become 1.5 and -0.5: narrow pulses exceed 1.
    return v - (2.0 * width - 1.0);  // keep the mean at zero for any duty cycle
}

double Oscillator::Triangle(double hz) {
    const double p = phase_;
    Step(hz);
    return 1.0 - 4.0 * std::fabs(p - 0.5);
}

void OnePoleLowpass::SetCutoff(double hz, double sampleRate) {
    hz = std::clamp(hz, 1.0, 0.49 * sampleRate);
    a_ = 1.0 - std::exp(-kTwoPi * hz / sampleRate);
}

void Biquad::Set(Type type, double hz, double q, double sampleRate, double gainDb) {
    hz = std::clamp(hz, 5.0, 0.49 * sampleRate);
    const double w0 = kTwoPi * hz / sampleRate;
    const double cw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    // Divides by 40, not 20, because the gain is applied as a square: at its centre Peak has
    // (alpha * a) / (alpha / a) = a * a.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double sa = 2.0 * std::sqrt(a) * alpha;
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
        case Type::Lowpass:
            b0 = b2 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
            break;
        case Type::Highpass:
            b0 = b2 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
            break;
        case Type::Bandpass:
            b0 = alpha, b1 = 0.0, b2 = -alpha;
            a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
            break;
        case Type::Peak:
            b0 = 1.0 + alpha * a, b1 = -2.0 * cw, b2 = 1.0 - alpha * a;
            a0 = 1.0 + alpha / a, a1 = -2.0 * cw, a2 = 1.0 - alpha / a;
            break;
        case Type::LowShelf:
            b0 = a * ((a + 1) - (a - 1) * cw + sa);
            b1 = 2 * a * ((a - 1) - (a + 1) * cw);
            b2 = a * ((a + 1) - (a - 1) * cw - sa);
            a0 = (a + 1) + (a - 1) * cw + sa;
            a1 = -2 * ((a - 1) + (a + 1) * cw);
            a2 = (a + 1) + (a - 1) * cw - sa;
            break;
        case Type::HighShelf:
            b0 = a * ((a + 1) + (a - 1) * cw + sa);
            b1 = -2 * a * ((a - 1) + (a + 1) * cw);
            b2 = a * ((a + 1) + (a - 1) * cw - sa);
            a0 = (a + 1) - (a - 1) * cw + sa;
            a1 = 2 * ((a - 1) - (a + 1) * cw);
            a2 = (a + 1) - (a - 1) * cw - sa;
            break;
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

double Biquad::Process(double x) {
    const double y = b0_ * x + z1_;
    // Must use the old `z2_`, so it comes before the line that replaces it.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
}

void Svf::Set(double hz, double q, double sampleRate) {
    hz = std::clamp(hz, 5.0, 0.45 * sampleRate);
    // The tangent places the cutoff exactly at `hz` despite the discrete steps; it grows without
    // bound towards half the sample rate, hence the clamp.
    g_ = std::tan(kPi * hz / sampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Output Svf::Process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

void Resonator::Set(double hz, double bandwidth, double sampleRate) {
    hz = std::clamp(hz, 20.0, 0.45 * sampleRate);
    const double t = 1.0 / sampleRate;
    c_ = -std::exp(-kTwoPi * bandwidth * t);
    b_ = 2.0 * std::exp(-kPi * bandwidth * t) * std::cos(kTwoPi * hz * t);
    // Makes the gain at 0 Hz exactly 1, since a steady input settles at a / (1 - b - c).
    a_ = 1.0 - b_ - c_;
}

double Resonator::Process(double x) {
    const double y = a_ * x + b_ * y1_ + c_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// The two extra slots let a read of `maxSamples` still find its older neighbour; the minimum of 4
// keeps the clamp limits in Read in order.
DelayLine::DelayLine(size_t maxSamples) : buffer_(std::max<size_t>(maxSamples + 2, 4), 0.0) {}

void DelayLine::Write(double x) {
    buffer_[pos_] = x;
    pos_ = (pos_ + 1) % buffer_.size();
}

double DelayLine::Read(double delay) const {
    const size_t n = buffer_.size();
    delay = std::clamp(delay, 1.0, static_cast<double>(n - 2));
    const size_t whole = static_cast<size_t>(delay);
    const double frac = delay - static_cast<double>(whole);
    // `pos_` is the next slot to write, so the newest sample lies one behind it. Adding `n` first
    // keeps the unsigned subtraction from wrapping. A delay of 2.25 mixes 3/4 of the sample two
    // back with 1/4 of the one three back.
    const double a = buffer_[(pos_ + n - whole) % n];
    const double b = buffer_[(pos_ + n - whole - 1) % n];
    return a + (b - a) * frac;
}

FeedbackDelay::FeedbackDelay(double sampleRate, double seconds, double feedback, double dampHz)
    : line_(static_cast<size_t>(seconds * sampleRate) + 4),
      delay_(seconds * sampleRate),
      feedback_(feedback) {
    damp_.SetCutoff(dampHz, sampleRate);
}

double FeedbackDelay::Process(double x) {
    // Reading before writing makes the echo arrive exactly `delay_` samples later. The first echo
    // is undamped; only what is fed back gets darker.
    const double wet = line_.Read(delay_);
    line_.Write(x + damp_.Process(wet) * feedback_);
    return wet;
}

Reverb::Reverb(double sampleRate, double roomSize, double damping, double predelaySeconds)
    : predelay_(static_cast<size_t>(predelaySeconds * sampleRate) + 4),
      predelaySamples_(std::max(1.0, predelaySeconds * sampleRate)),
      feedback_(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0)),
      damping_(0.4 * std::clamp(damping, 0.0, 1.0)) {
    // Classic tunings at 44.1 kHz, scaled to the render rate; mutually prime-ish lengths keep
    // the echoes from lining up into a metallic ring.
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpasses[] = {556, 441, 341, 225};
    const double scale = sampleRate / 44100.0;
    for (int len : kCombs) {
        combs_.push_back({std::vector<double>(static_cast<size_t>(len * scale) + 1, 0.0)});
    }
    for (int len : kAllpasses) {
        allpasses_.push_back({std::vector<double>(static_cast<size_t>(len * scale) + 1, 0.0)});
    }
    inputLow_.SetCutoff(5500.0, sampleRate);
    inputHigh_.SetCutoff(180.0, sampleRate);
}

double Reverb::Process(double x) {
    predelay_.Write(x);
    const double in = inputHigh_.Process(inputLow_.Process(predelay_.Read(predelaySamples_)));
    const double drive = in * 0.015;
    double sum = 0.0;
    for (Comb& c : combs_) {
        const double out = c.buffer[c.pos];
        // The lowpass sits inside the loop, so high frequencies lose more on every pass.
        c.store = out * (1.0 - damping_) + c.store * damping_;
        c.buffer[c.pos] = drive + c.store * feedback_;
        c.pos = (c.pos + 1) % c.buffer.size();
        sum += out;
    }
    for (Allpass& a : allpasses_) {
        const double delayed = a.buffer[a.pos];
        a.buffer[a.pos] = sum + delayed * 0.5;
        a.pos = (a.pos + 1) % a.buffer.size();
        // Uses the value read before the slot was overwritten; the result feeds the next allpass
        // in series.
        sum = delayed - sum;
    }
    return sum * 3.0;
}

}  // namespace sfxgen
