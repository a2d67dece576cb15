#include "Speech.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "Dsp.h"

namespace sfxgen {
namespace {

struct Formants {
    double f1, f2, f3;
};

Formants Vowel(char v) {
    switch (v) {
        case 'a':
            return {850, 1220, 2810};
        case 'e':
            return {610, 2330, 2990};
        case 'i':
            return {310, 2790, 3310};
        case 'o':
            return {500, 880, 2750};
        case 'u':
            return {370, 950, 2670};
        default:
            throw std::invalid_argument(std::string("sfxgen: unknown vowel '") + v + "'");
    }
}

// How a consonant sounds before its vowel. Formants of 0 mean "already the vowel's".
struct Consonant {
    double length;      // seconds
    double voice;       // voicing level during the consonant
    Formants formants;  // vocal tract shape during the consonant
    double burst;       // release burst level (plosives)
    double burstHz;
    double aspiration;  // breath through the vocal tract after the release
};

Consonant ConsonantFor(char c) {
    switch (c) {
        case 'b':
            return {0.030, 0.25, {250, 900, 2200}, 0.10, 600, 0.0};
        case 'd':
            return {0.030, 0.20, {280, 1800, 2800}, 0.16, 3500, 0.0};
        case 'g':
            return {0.035, 0.20, {280, 2000, 2400}, 0.16, 2200, 0.0};
        case 'p':
            return {0.045, 0.0, {0, 0, 0}, 0.25, 900, 0.25};
        case 't':
            return {0.045, 0.0, {0, 0, 0}, 0.22, 4200, 0.22};
        case 'k':
            return {0.050, 0.0, {0, 0, 0}, 0.25, 2300, 0.25};
        case 'm':
            return {0.060, 0.45, {280, 1000, 2300}, 0.0, 0, 0.0};
        case 'n':
            return {0.055, 0.45, {280, 1600, 2600}, 0.0, 0, 0.0};
        case 'l':
            return {0.045, 0.60, {360, 1250, 2900}, 0.0, 0, 0.0};
        case 'r':
            return {0.045, 0.55, {350, 1200, 1750}, 0.0, 0, 0.0};
        case 'w':
            return {0.050, 0.55, {300, 700, 2400}, 0.0, 0, 0.0};
        case 'y':
            return {0.050, 0.55, {280, 2500, 3200}, 0.0, 0, 0.0};
        case 'h':
            return {0.050, 0.0, {0, 0, 0}, 0.0, 0, 0.40};
        default:
            throw std::invalid_argument(std::string("sfxgen: unknown consonant '") + c + "'");
    }
}

// Control values per sample, written as step targets and smoothed afterwards.
struct Controls {
    std::vector<double> pitch, f1, f2, f3, voice, aspiration, burst, burstHz;
    explicit Controls(size_t n)
        : pitch(n), f1(n), f2(n), f3(n), voice(n), aspiration(n), burst(n), burstHz(n, 1000.0) {}
};

void Smooth(std::vector<double>& v, double seconds, double sampleRate) {
    if (v.empty()) return;
    OnePoleLowpass lp;
    lp.SetCutoff(1.0 / (kTwoPi * seconds), sampleRate);
    // Start from the first value so the beginning is not dragged up from zero.
    for (int i = 0; i < 64; ++i) lp.Process(v.front());
    for (double& x : v) x = lp.Process(x);
}

}  // namespace

Signal Babble(const std::vector<Syllable>& syllables, const VoiceStyle& style, int sampleRate) {
    const double sr = sampleRate;
    const double lead = 0.03, trail = 0.12;
    double total = lead + trail;
    for (const Syllable& s : syllables) total += s.length + style.gap;
    Signal out(sampleRate, total);
    Controls c(out.Size());

    // Lay out the step targets, syllable by syllable.
    double t = lead;
    double lastPitch = style.baseHz;
    Formants lastShape = Vowel('a');
    for (const Syllable& syl : syllables) {
        if (syl.text.empty()) throw std::invalid_argument("sfxgen: empty syllable");
        const char vowelChar = syl.text.back();
        Formants vowel = Vowel(vowelChar);
        const bool hasConsonant = syl.text.size() > 1;
        const Consonant cons = hasConsonant ? ConsonantFor(syl.text.front())
                                            : Consonant{0.0, 0.0, {0, 0, 0}, 0.0, 0, 0.0};
        const double pitch = style.baseHz * std::pow(2.0, syl.semitones / 12.0);
        const long long s0 = out.IndexOf(t);
        const long long s1 = out.IndexOf(t + cons.length);
        const long long s2 = out.IndexOf(t + syl.length);
        const long long s3 = out.IndexOf(t + syl.length + style.gap);
        const Formants consShape = cons.formants.f1 > 0 ? cons.formants : vowel;
        for (long long i = s0; i < s3 && i < static_cast<long long>(out.Size()); ++i) {
            const size_t k = static_cast<size_t>(i);
            if (i < s1) {  // consonant
                c.pitch[k] = pitch;
                c.f1[k] = consShape.f1, c.f2[k] = consShape.f2, c.f3[k] = consShape.f3;
                c.voice[k] = cons.voice * syl.stress;
                // Plosives: silent closure, then a short burst and breath into the vowel.
                const double into = static_cast<double>(i - s0) / std::max(1LL, s1 - s0);
                c.burst[k] = into > 0.55 && into < 0.75 ? cons.burst * syl.stress : 0.0;
                c.burstHz[k] = cons.burstHz > 0 ? cons.burstHz : 1000.0;
                c.aspiration[k] = into > 0.6 ? cons.aspiration * syl.stress : 0.0;
            } else if (i < s2) {  // vowel, with the glide and a gentle fall in level
                const double x = static_cast<double>(i - s1) / std::max(1LL, s2 - s1);
                c.pitch[k] = pitch * std::pow(2.0, syl.glide * x / 12.0);
                c.f1[k] = vowel.f1, c.f2[k] = vowel.f2, c.f3[k] = vowel.f3;
                c.voice[k] = syl.stress * (1.0 - 0.3 * x);
                c.aspiration[k] = style.breathiness * 0.5 * syl.stress;
                c.burstHz[k] = 1000.0;
            } else {  // gap: hold the shape, stop the sound
                c.pitch[k] = c.pitch[k > 0 ? k - 1 : k];
                c.f1[k] = vowel.f1, c.f2[k] = vowel.f2, c.f3[k] = vowel.f3;
            }
        }
        lastPitch = pitch * std::pow(2.0, syl.glide / 12.0);
        lastShape = vowel;
        t += syl.length + style.gap;
    }
    // Before the first and after the last syllable: silent, holding the nearest shape.
    const long long first = out.IndexOf(lead);
    for (long long i = 0; i < first && i < static_cast<long long>(out.Size()); ++i) {
        const size_t k = static_cast<size_t>(i), f = static_cast<size_t>(first);
        if (f < out.Size()) {
            c.pitch[k] = c.pitch[f], c.f1[k] = c.f1[f], c.f2[k] = c.f2[f], c.f3[k] = c.f3[f];
        }
    }
    for (size_t k = static_cast<size_t>(std::max(0LL, out.IndexOf(t))); k < out.Size(); ++k) {
        c.pitch[k] = lastPitch, c.f1[k] = lastShape.f1, c.f2[k] = lastShape.f2,
        c.f3[k] = lastShape.f3;
    }

    Smooth(c.pitch, 0.025, sr);
    Smooth(c.f1, 0.012, sr);
    Smooth(c.f2, 0.014, sr);
    Smooth(c.f3, 0.016, sr);
    Smooth(c.voice, 0.007, sr);
    Smooth(c.aspiration, 0.006, sr);
    Smooth(c.burst, 0.0015, sr);

    // Synthesis: band-limited buzz plus breath, through four cascaded formants; plosive
    // bursts go round the tract through their own band filter.
    Rng rng(style.seed);
    Oscillator buzz(sr);
    std::array<Resonator, 4> tract;
    Biquad burstBand;
    OnePoleLowpass soften;
    soften.SetCutoff(6500.0, sr);
    OnePoleHighpass breathHigh;
    breathHigh.SetCutoff(600.0, sr);
    const double scale = style.formantScale;
    // Natural voices never hold pitch exactly: a slow wander plus a touch of vibrato.
    SmoothNoise wander(sr / 16.0, 25.0, HashSeed(style.seed, 3));  // advanced every 16 samples
    double jitter = 0.0;
    for (size_t k = 0; k < out.Size(); ++k) {
        if (k % 16 == 0) {
            tract[0].Set(c.f1[k] * scale, 90.0 * scale, sr);
            tract[1].Set(c.f2[k] * scale, 110.0 * scale, sr);
            tract[2].Set(c.f3[k] * scale, 170.0 * scale, sr);
            tract[3].Set(3900.0 * scale, 260.0, sr);
            burstBand.Set(Biquad::Type::Bandpass, c.burstHz[k], 1.6, sr);
            jitter = 0.004 * wander.Next() +
                     0.003 * std::sin(kTwoPi * 5.5 * static_cast<double>(k) / sr);
        }
        const double source =
            c.voice[k] * buzz.Saw(c.pitch[k] * (1.0 + jitter)) +
            (c.aspiration[k] + style.breathiness * c.voice[k]) * breathHigh.Process(rng.Bipolar());
        double v = source;
        for (Resonator& r : tract) v = r.Process(v);
        v += c.burst[k] * burstBand.Process(rng.Bipolar()) * 3.0;
        out.samples[k] = static_cast<float>(soften.Process(v));
    }
    return out;
}

}  // namespace sfxgen
