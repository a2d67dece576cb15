/*
 * Turns single notes into sound and mixes them into a Signal. Each Play method converts the pitch
 * to Hz, clamps the velocity, sets up its oscillators, filters and noise as locals, and adds
 * samples from the note's start for as long as Span allows. Modal sums decaying partials, Pluck
 * recirculates a noise burst in a delay line, and the others shape steady tones with an envelope.
 * Since Play is const and keeps its state local, one instrument can play overlapping notes. The
 * functions at the end just choose parameters.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace sfxgen {
namespace {

// The reference pitch for decay times: at this frequency the scaling in Modal and Pluck is 1 and
// decays apply as written.
constexpr double kMiddleC = 261.63;

// Number of samples from `start` that fit in out, at most `wanted`.
long long Span(const Signal& out, long long start, double seconds) {
    const long long wanted = static_cast<long long>(seconds * out.sampleRate);
    const long long room = static_cast<long long>(out.Size()) - start;
    // A note starting past the end gets 0 samples, so its loop does nothing. With 35280 samples in
    // the buffer, a start at 30000 and 44100 wanted, the result is 5280.
    return std::max(0LL, std::min(wanted, room));
}

}  // namespace

void Modal::Play(const Note& note, Signal& out) const {
    const double sr = out.sampleRate;
    const double f0 = MidiToHz(note.pitch);
    const double vel = std::clamp(note.velocity, 0.0, 1.0);
    // Higher notes die sooner, as on real bars. With exponent 0.6, a note two octaves above middle
    // C keeps about 0.44 of its decay; the clamp stops extreme pitches from vanishing or ringing
    // on.
    const double pitchScale = std::clamp(std::pow(kMiddleC / f0, p_.decayPitchExponent), 0.12, 4.0);

    struct Voice {
        // The amplitude shrinks by mul per sample; c and s are the cosine and sine of the phase
        // step, and x and y are the rotating point whose height is the sine.
        double amp, mul, c, s, x, y, ratio;
    };
    std::vector<Voice> voices;
    double longest = p_.attack;
    for (size_t k = 0; k < p_.partials.size(); ++k) {
        const Partial& part = p_.partials[k];
        const double hz = f0 * part.ratio;
        // Partials close to half the sample rate would alias, so they are dropped, as are those
        // above the instrument's own limit.
        if (hz >= 0.45 * sr || hz > p_.maxHz) continue;
        const double tau = part.decay * pitchScale;
        // After 7 time constants the level is about 0.0009, or -61 dB, so stopping there is
        // inaudible.
        longest = std::max(longest, tau * 7.0);
        // Soft notes lose overtones but keep the full fundamental, so they sound duller as well as
        // quieter.
        const double soft = k == 0 ? 1.0 : 1.0 - p_.brightnessVelocity * (1.0 - vel);
        const double w = kTwoPi * hz / sr;
        voices.push_back({part.gain * soft, std::exp(-1.0 / (tau * sr)), std::cos(w), std::sin(w),
                          1.0, 0.0, part.ratio});
    }
    double total = longest;
    // Damping can only shorten a note; an undamped instrument ignores note.length and rings out.
    if (p_.damp > 0.0) total = std::min(total, note.length + p_.damp * 7.0);

    const long long start = out.IndexOf(note.start);
    const long long n = Span(out, start, total);
    Rng rng(note.seed);
    Biquad click;
    click.Set(Biquad::Type::Bandpass, p_.clickHz, 1.0, sr);
    const long long clickLength = static_cast<long long>(p_.clickDecay * 10.0 * sr);
    // The glide branch stores phase in x, so it must start at 0 rather than at the rotation's 1.
    if (p_.glide != 0.0) {
        for (Voice& voice : voices) voice.x = 0.0;  // x holds the phase in cycles here
    }
    const double level = p_.gain * vel;

    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        double v = 0.0;
        if (p_.glide != 0.0) {
            // Gliding partials need their frequency every sample: accumulate phase instead.
            const double bend = 1.0 + p_.glide * std::exp(-t / p_.glideTime);
            for (Voice& voice : voices) {
                voice.x += voice.ratio * f0 * bend / sr;
                voice.x -= std::floor(voice.x);
                v += voice.amp * std::sin(kTwoPi * voice.x);
                voice.amp *= voice.mul;
            }
        } else {
            for (Voice& voice : voices) {
                v += voice.amp * voice.y;
                // Rotating the point by one step yields the next sine value without calling sin.
                // The new x waits in a temporary because the next line still needs the old one.
                const double x = voice.x * voice.c - voice.y * voice.s;
                voice.y = voice.x * voice.s + voice.y * voice.c;
                voice.x = x;
                voice.amp *= voice.mul;
            }
        }
        // Noise is drawn only during the first ten click time constants, after which the burst has
        // faded to almost nothing.
        if (i < clickLength && p_.clickGain > 0.0) {
            v += p_.clickGain * click.Process(rng.Bipolar()) * std::exp(-t / p_.clickDecay);
        }
        double env = t < p_.attack ? SmoothStep(t / p_.attack) : 1.0;
        if (p_.damp > 0.0 && t > note.length) env *= std::exp(-(t - note.length) / p_.damp);
        out.Add(start + i, level * env * v);
    }
}

void Pluck::Play(const Note& note, Signal& out) const {
    const double sr = out.sampleRate;
    const double f0 = MidiToHz(note.pitch);
    const double vel = std::clamp(note.velocity, 0.0, 1.0);
    const double period = sr / f0;
    const double stretch = std::clamp(p_.stretch, 0.05, 0.95);
    // Loop delay = line + loop filter (stretch) + allpass (frac); frac stays in [0.1, 1.1).
    int lineLength = static_cast<int>(std::floor(period - stretch - 0.1));
    lineLength = std::max(lineLength, 2);
    // The allpass supplies the fraction of a sample that the line cannot, which keeps the pitch in
    // tune. At 440 Hz and 44100 Hz with stretch 0.5, the period of 100.23 splits into 99 + 0.5 +
    // about 0.73.
    const double frac = period - stretch - lineLength;
    const double apCoef = (1.0 - frac) / (1.0 + frac);
    const double t60 = p_.decay * std::clamp(std::sqrt(kMiddleC / f0), 0.3, 3.0);
    // The gain per trip is chosen so that after t60 * f0 trips, that is t60 seconds, the level has
    // dropped to a thousandth, or 60 dB.
    const double loopGain = std::pow(10.0, -3.0 / (t60 * f0));

    // Excitation: coloured noise with the pick position's comb notch, zero-mean, unit peak.
    Rng rng(note.seed);
    std::vector<double> line(static_cast<size_t>(lineLength));
    OnePoleLowpass colour;
    colour.SetCutoff(600.0 + 9000.0 * p_.brightness * (0.4 + 0.6 * vel), sr);
    std::vector<double> noise(line.size());
    for (double& x : noise) x = colour.Process(rng.Bipolar());
    // Subtracting a delayed copy cancels some harmonics, as picking at that point would. The delay
    // must be at least 1, since a delay of 0 would subtract the noise from itself and leave
    // silence.
    const size_t pick = std::max<size_t>(1, static_cast<size_t>(p_.pickPosition * lineLength));
    double mean = 0.0, peak = 1e-9;
    for (size_t i = 0; i < line.size(); ++i) {
        line[i] = noise[i] - (i >= pick ? noise[i - pick] : 0.0);
        mean += line[i];
    }
    // The mean is removed before the peak is measured, so the scaled burst fits within 1 and puts
    // no constant offset into the loop. The tiny starting peak avoids dividing by zero.
    mean /= static_cast<double>(line.size());
    for (double& x : line) peak = std::max(peak, std::fabs(x -= mean));
    for (double& x : line) x /= peak;

    const double total = p_.letRing ? t60 : std::min(t60, note.length + p_.releaseTime);
    const long long start = out.IndexOf(note.start);
    const long long n = Span(out, start, total);
    OnePoleLowpass tone;
    tone.SetCutoff(p_.toneHz, sr);
    size_t pos = 0;
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    const double level = p_.gain * vel;
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        // The old sample is read for both output and feedback before its slot is overwritten
        // further down.
        const double cur = line[pos];
        // Averaging neighbouring samples takes more from high frequencies than low ones on each
        // trip, so the tone mellows as it rings.
        const double lp = loopGain * ((1.0 - stretch) * cur + stretch * prev);
        prev = cur;
        const double ap = apCoef * lp + apIn - apCoef * apOut;
        apIn = lp;
        apOut = ap;
        line[pos] = ap;
        pos = (pos + 1) % line.size();

        double env = SmoothStep(t / 0.0012);
        // Without letRing, the note fades along a squared curve and is silent releaseTime after
        // its length.
        if (!p_.letRing && t > note.length) {
            const double x = (t - note.length) / p_.releaseTime;
            env *= x >= 1.0 ? 0.0 : (1.0 - x) * (1.0 - x);
        }
        // The tone filter sits outside the loop, so it colours the output without changing the
        // decay.
        out.Add(start + i, level * env * tone.Process(cur));
    }
}

void Wind::Play(const Note& note, Signal& out) const {
    const double sr = out.sampleRate;
    const double f0 = MidiToHz(note.pitch);
    const double vel = std::clamp(note.velocity, 0.0, 1.0);
    Rng rng(note.seed);
    const double vibPhase = rng.Uniform() * kTwoPi;
    SmoothNoise drift(sr, 3.0, HashSeed(note.seed, 7));
    Svf breathFilter;
    // The breath noise is centred an octave above the note, capped to keep the filter below half
    // the sample rate.
    breathFilter.Set(std::min(f0 * 2.0, 0.4 * sr), 1.2, sr);
    OnePoleLowpass tone;
    tone.SetCutoff(7000.0, sr);

    const long long start = out.IndexOf(note.start);
    const long long n = Span(out, start, p_.envelope.End(note.length));
    double phase = 0.0;
    const double level = p_.gain * vel;
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double env = p_.envelope.At(t, note.length);
        const double vib = p_.vibratoDepth * SmoothStep((t - p_.vibratoDelay) / 0.35) *
                           std::sin(kTwoPi * p_.vibratoRate * t + vibPhase);
        // The pitch starts flat by scoop and slides up with a 40 ms time constant, while vibrato
        // and a 0.1% drift keep it from sounding fixed.
        const double hz = f0 * (1.0 + vib - p_.scoop * std::exp(-t / 0.04) + 0.001 * drift.Next());
        phase += hz / sr;
        phase -= std::floor(phase);
        double v = 0.0;
        for (size_t k = 0; k < p_.harmonics.size(); ++k) {
            const double mult = static_cast<double>(k + 1);
            // Harmonics only get higher from here, so the first one too close to half the sample
            // rate ends the loop.
            if (f0 * mult >= 0.45 * sr) break;
            const double soft = k == 0 ? 1.0 : 0.5 + 0.5 * vel;
            v += p_.harmonics[k] * soft * std::sin(kTwoPi * mult * phase);
        }
        // Extra air at the attack fades with a 35 ms time constant down to the steady breath
        // level.
        const double breathLevel = p_.breath + p_.chiff * std::exp(-t / 0.035);
        v += breathLevel * breathFilter.Process(rng.Bipolar()).band * 2.0;
        out.Add(start + i, level * env * tone.Process(v));
    }
}

void Pad::Play(const Note& note, Signal& out) const {
    const double sr = out.sampleRate;
    const double f0 = MidiToHz(note.pitch);
    const double vel = std::clamp(note.velocity, 0.0, 1.0);
    Rng rng(note.seed);
    // In cents, 1200 to the octave. The uneven spread makes the two outer saws beat against the
    // middle one at different rates.
    const double detune[3] = {-p_.detuneCents, 0.0, p_.detuneCents * 0.85};
    std::vector<Oscillator> saws;
    // Random starting phases keep the three saws from lining up at the start of the note.
    for (int k = 0; k < 3; ++k) saws.emplace_back(sr, rng.Uniform());
    Oscillator sub(sr);
    const double lfoPhase = rng.Uniform() * kTwoPi;
    Svf filter;

    const long long start = out.IndexOf(note.start);
    const long long n = Span(out, start, p_.envelope.End(note.length));
    const double level = p_.gain * vel;
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double env = p_.envelope.At(t, note.length);
        if (i % 16 == 0) {
            const double lfo = 1.0 + 0.15 * std::sin(kTwoPi * 0.13 * t + lfoPhase);
            // The cutoff opens with the envelope and drifts slowly by 15%. Adding 1.5 times the
            // note's frequency keeps the fundamental from being filtered away on high notes.
            filter.Set((p_.cutoff * (0.7 + 0.3 * env) + f0 * 1.5) * lfo, 0.7, sr);
        }
        double v = 0.0;
        for (int k = 0; k < 3; ++k) v += saws[k].Saw(f0 * std::pow(2.0, detune[k] / 1200.0));
        // The sub tone, an octave below the note, skips the filter and stays steady while the saws
        // change colour.
        v = filter.Process(v / 3.0).low + p_.subLevel * sub.Sine(f0 * 0.5);
        out.Add(start + i, level * env * v);
    }
}

void Reed::Play(const Note& note, Signal& out) const {
    const double sr = out.sampleRate;
    const double f0 = MidiToHz(note.pitch);
    const double vel = std::clamp(note.velocity, 0.0, 1.0);
    Rng rng(note.seed);
    Oscillator body(sr), buzz(sr);
    Svf filter;
    OnePoleLowpass breathTone;
    breathTone.SetCutoff(2500.0, sr);
    const double vibPhase = rng.Uniform() * kTwoPi;

    const long long start = out.IndexOf(note.start);
    const long long n = Span(out, start, p_.envelope.End(note.length));
    const double level = p_.gain * vel;
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double env = p_.envelope.At(t, note.length);
        const double vib =
            p_.vibratoDepth * SmoothStep((t - 0.2) / 0.3) * std::sin(kTwoPi * 5.3 * t + vibPhase);
        const double hz = f0 * (1.0 + vib - 0.008 * std::exp(-t / 0.03));
        if (i % 16 == 0) {
            // The cutoff follows the envelope and velocity, so soft or fading notes sound darker;
            // the added 250 Hz keeps it open at the bottom.
            filter.Set(f0 * p_.brightness * (0.6 + 0.4 * env) * (0.7 + 0.3 * vel) + 250.0, 0.9, sr);
        }
        double v = p_.squareMix * body.Pulse(hz, 0.5) + (1.0 - p_.squareMix) * buzz.Saw(hz);
        v = filter.Process(v).low + 0.03 * breathTone.Process(rng.Bipolar());
        out.Add(start + i, level * env * v * 0.6);
    }
}

void Brass::Play(const Note& note, Signal& out) const {
    const double sr = out.sampleRate;
    const double f0 = MidiToHz(note.pitch);
    const double vel = std::clamp(note.velocity, 0.0, 1.0);
    Rng rng(note.seed);
    Oscillator a(sr, rng.Uniform()), b(sr, rng.Uniform());
    Svf filter;
    const double vibPhase = rng.Uniform() * kTwoPi;
    // Muting narrows the filter's peak, from a q of 1 when open to 3.5 when fully muted.
    const double q = 1.0 + 2.5 * p_.muted;

    const long long start = out.IndexOf(note.start);
    const long long n = Span(out, start, p_.envelope.End(note.length));
    const double level = p_.gain * vel;
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double env = p_.envelope.At(t, note.length);
        const double vib =
            0.0045 * SmoothStep((t - 0.3) / 0.3) * std::sin(kTwoPi * 5.5 * t + vibPhase);
        // Each note starts 2% flat, about a third of a semitone, and slides up into pitch within a
        // few tens of milliseconds.
        const double hz = f0 * (1.0 + vib - 0.02 * std::exp(-t / 0.045));
        if (i % 16 == 0) {
            const double bloom = SmoothStep(t / 0.05) * (0.7 + 0.3 * std::exp(-t / 0.2));
            // Fully muted, the cutoff starts at 0.3 of its normal place and opens over 0.35 s,
            // which produces the "wah".
            const double wah = 1.0 - p_.muted * (1.0 - SmoothStep(t / 0.35)) * 0.7;
            // The cutoff multiple starts at 1.2 and moves towards brightness with the bloom,
            // envelope and velocity, so louder notes open up more.
            const double mult = 1.2 + (p_.brightness - 1.2) * bloom * env * (0.6 + 0.4 * vel);
            filter.Set(f0 * mult * wah + 150.0, q, sr);
        }
        // Two saws, one slightly sharp and one slightly flat, beat against each other like more
        // than one player.
        double v = 0.5 * (a.Saw(hz * 1.0035) + b.Saw(hz * 0.9968));
        v = filter.Process(v).low;
        out.Add(start + i, level * env * v);
    }
}

ModalParams MarimbaParams() {
    ModalParams p;
    // Each row holds the ratio to the fundamental, the gain and the decay in seconds before pitch
    // scaling.
    p.partials = {{1.0, 1.0, 0.55}, {3.99, 0.30, 0.12}, {9.14, 0.08, 0.03}};
    p.decayPitchExponent = 0.6;
    p.clickGain = 0.10;
    p.clickHz = 2500.0;
    p.clickDecay = 0.002;
    return p;
}

// Returned as parameters rather than an instrument so that callers can adjust a copy first, as
// AddSparkles does for its short tinkles.
ModalParams GlockenspielParams() {
    ModalParams p;
    p.partials = {{1.0, 1.0, 1.3}, {2.76, 0.16, 0.30}, {5.40, 0.07, 0.10}, {8.93, 0.025, 0.04}};
    p.decayPitchExponent = 0.35;
    p.clickGain = 0.04;
    p.clickHz = 6000.0;
    p.clickDecay = 0.0015;
    return p;
}

std::unique_ptr<Instrument> MakeMarimba() {
    return std::make_unique<Modal>(MarimbaParams());
}

std::unique_ptr<Instrument> MakeGlockenspiel() {
    return std::make_unique<Modal>(GlockenspielParams());
}

std::unique_ptr<Instrument> MakeMusicBox() {
    ModalParams p;
    // A clamped steel tine: the first overtone sits near 6.27x and dies quickly.
    p.partials = {{1.0, 1.0, 1.0}, {2.0, 0.05, 0.30}, {6.27, 0.10, 0.06}};
    p.decayPitchExponent = 0.4;
    p.clickGain = 0.035;
    p.clickHz = 5000.0;
    p.clickDecay = 0.0012;
    return std::make_unique<Modal>(p);
}

std::unique_ptr<Instrument> MakeKalimba() {
    ModalParams p;
    p.partials = {{1.0, 1.0, 0.7}, {2.0, 0.04, 0.25}, {5.9, 0.09, 0.035}};
    p.decayPitchExponent = 0.5;
    p.attack = 0.002;
    p.clickGain = 0.08;
    p.clickHz = 1800.0;
    p.clickDecay = 0.0025;
    return std::make_unique<Modal>(p);
}

ModalParams CelestaParams() {
    ModalParams p;
    p.partials = {{1.0, 1.0, 1.2}, {2.0, 0.28, 0.5}, {3.0, 0.07, 0.2}, {4.1, 0.04, 0.09}};
    p.decayPitchExponent = 0.35;
    p.clickGain = 0.03;
    p.clickHz = 4000.0;
    p.clickDecay = 0.0015;
    return p;
}

std::unique_ptr<Instrument> MakeCelesta() {
    return std::make_unique<Modal>(CelestaParams());
}

std::unique_ptr<Instrument> MakePizzBass() {
    ModalParams p;
    p.partials = {{1.0, 1.0, 0.45}, {2.0, 0.35, 0.2}, {3.0, 0.13, 0.1}, {4.0, 0.05, 0.06}};
    p.decayPitchExponent = 0.2;
    p.attack = 0.004;
    // This short damp makes note.length matter: the bass is cut 0.56 s after the note ends at the
    // latest, so low notes do not blur together.
    p.damp = 0.08;
    p.clickGain = 0.05;
    p.clickHz = 700.0;
    p.clickDecay = 0.003;
    return std::make_unique<Modal>(p);
}

std::unique_ptr<Instrument> MakeHarp() {
    PluckParams p;
    p.decay = 3.0;
    p.brightness = 0.55;
    p.pickPosition = 0.15;
    p.toneHz = 5000.0;
    return std::make_unique<Pluck>(p);
}

std::unique_ptr<Instrument> MakeNylonGuitar() {
    PluckParams p;
    p.decay = 2.2;
    p.brightness = 0.42;
    p.pickPosition = 0.22;
    // Unlike a string left ringing, this one is stopped after note.length and fades over the 0.3 s
    // release.
    p.letRing = false;
    p.releaseTime = 0.3;
    p.toneHz = 4000.0;
    return std::make_unique<Pluck>(p);
}

std::unique_ptr<Instrument> MakeFlute() {
    return std::make_unique<Wind>(WindParams{});
}
std::unique_ptr<Instrument> MakeWarmPad() {
    return std::make_unique<Pad>(PadParams{});
}
std::unique_ptr<Instrument> MakeClarinet() {
    return std::make_unique<Reed>(ReedParams{});
}
std::unique_ptr<Instrument> MakeBrass() {
    return std::make_unique<Brass>(BrassParams{});
}

}  // namespace sfxgen
