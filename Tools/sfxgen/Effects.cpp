/*
 * Synthesizes short clips in code and lists them as assets whose render callbacks run later, when
 * a caller invokes them. A typical render makes an empty Signal with spare time at the end, mixes
 * layers into it with Hit, AddWhoosh, AddChirp and AddSparkles, then calls AddRoom last so the
 * reverb hears all the layers. The jingles go through a Song instead, which returns a finished
 * Signal. Random choices start from seeds written at the call sites, so changing a seed changes
 * the texture of that clip. Layers only meet by being added into the same buffer.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Dsp.h"
#include "Instruments.h"
#include "Percussion.h"
#include "Sequencer.h"
#include "Speech.h"

namespace sfxgen {
namespace {

// The shared rate for all clips here; Voice also uses it as a sample count, so it has to stay an
// integer number of samples per second.
constexpr int kRate = 44100;

// ---------------------------------------------------------------------------------------
// Small building blocks shared by several effects.

void Hit(Signal& s, const Instrument& instrument, double t, double pitch, double velocity,
         double length = 0.25, uint64_t seed = 1) {
    // The note is built on the stack and mixed straight into s, on top of what is already there.
    Note n;
    n.start = t;
    n.length = length;
    n.pitch = pitch;
    n.velocity = velocity;
    // Pitch and time are folded into the seed so that chord notes given the same seed still get
    // different noise. For pitch 88 at 0.12 s the sum is 8800 + 1200 = 10000. The cast to unsigned
    // needs that sum to be non-negative.
    n.seed = HashSeed(seed, static_cast<uint64_t>(pitch * 100.0 + t * 1e4));
    instrument.Play(n, s);
}

/// Mixes a reverb of the signal into itself.
void AddRoom(Signal& s, double wet, double size = 0.6, double damping = 0.5) {
    // The reverb starts silent on each call and runs only over samples that already exist. The
    // buffer must therefore be longer than the dry sound, or the tail is cut off.
    Reverb reverb(s.sampleRate, size, damping, 0.012);
    // The dry sample is kept at full level and the wet one is added on top, so raising wet also
    // raises the overall level.
    for (float& v : s.samples) v = static_cast<float>(v + wet * reverb.Process(v));
}

/// Band-passed noise whose centre sweeps from fromHz to toHz: swishes and whooshes.
struct Whoosh {
    // Times are in seconds. Callers fill this struct by position, so reordering the fields would
    // silently change the existing effects.
    double start = 0.0, length = 0.3, fromHz = 500.0, toHz = 2500.0;
    double q = 1.0, gain = 0.5;
    double peakAt = 0.5;  ///< where in its length the whoosh is loudest (0..1)
};

// White noise runs through two band-pass filters in series, and their shared centre moves along
// the sweep while an envelope shapes the level.
void AddWhoosh(Signal& s, const Whoosh& w, uint64_t seed) {
    Rng rng(seed);
    // Two band-pass stages: steeper skirts, so the air sounds soft rather than hissy.
    Svf first, second;
    const long long start = s.IndexOf(w.start);
    const long long n = static_cast<long long>(w.length * s.sampleRate);
    for (long long i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        // The filters are retuned every 8 samples, about 0.18 ms at 44100 Hz, which is fine enough
        // for a smooth sweep and avoids a pow per sample. Index 0 always retunes, so the filters
        // are set before their first use.
        if (i % 8 == 0) {
            // The sweep is geometric, giving each octave the same time: from 500 to 2000 Hz it
            // passes 1000 Hz at the halfway point. Both ends must be above zero.
            const double hz = w.fromHz * std::pow(w.toHz / w.fromHz, x);
            first.Set(hz, w.q, s.sampleRate);
            second.Set(hz, w.q, s.sampleRate);
        }
        // The level rises to 1 at peakAt and falls to 0 at the end. Since x stays below 1, a
        // peakAt of 1 never reaches the second division, and a peakAt of 0 never reaches the
        // first.
        const double env = x < w.peakAt ? SmoothStep(x / w.peakAt)
                                        : 1.0 - SmoothStep((x - w.peakAt) / (1.0 - w.peakAt));
        const double v = second.Process(first.Process(rng.Bipolar()).band).band;
        s.Add(start + i, w.gain * 1.6 * env * v);
    }
}

/// A sine sweep with an optional second harmonic and wobble: boings, bloops, slide whistles.
struct Chirp {
    // As with Whoosh, callers fill the fields by position; note that gain comes before curve.
    double start = 0.0, length = 0.2, fromHz = 300.0, toHz = 700.0;
    double gain = 0.6;
    double curve = 0.6;  ///< <1 moves fast at first, >1 moves late
    // Rise time in seconds. It must be above zero because AddChirp divides by it, and the first
    // sample would be 0/0.
    double attack = 0.005;
    double decayPower = 1.5;  ///< how the level falls across the length
    double second = 0.2;      ///< level of the octave above
    double vibratoHz = 0.0, vibratoDepth = 0.0;
    double breath = 0.0;  ///< airy noise riding on the tone (slide whistle)
};

void AddChirp(Signal& s, const Chirp& c, uint64_t seed = 1) {
    Rng rng(seed);
    Svf breath;
    const long long start = s.IndexOf(c.start);
    const long long n = static_cast<long long>(c.length * s.sampleRate);
    double phase = 0.0;
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / s.sampleRate;
        const double x = static_cast<double>(i) / static_cast<double>(n);
        // Time is bent by curve before the geometric sweep. With curve 0.5, a quarter of the way
        // through counts as half, so a sweep from 520 to 1040 Hz is already at about 735 Hz.
        double hz = c.fromHz * std::pow(c.toHz / c.fromHz, std::pow(x, c.curve));
        hz *= 1.0 + c.vibratoDepth * std::sin(kTwoPi * c.vibratoHz * t);
        // The frequency changes all the time, so the phase is summed step by step; computing
        // sin(hz * t) directly would give the wrong pitch during a sweep.
        phase += hz / s.sampleRate;
        // Wrapping to one cycle keeps the phase precise. The octave above stays continuous,
        // because a wrap moves it by exactly two cycles.
        phase -= std::floor(phase);
        // The power term reaches zero at the end of the chirp, so it stops without a click. A
        // larger decayPower drops sooner: at the halfway point, 1.5 leaves about 35% and 0.25
        // leaves about 84%.
        const double env = SmoothStep(t / c.attack) * std::pow(1.0 - x, c.decayPower);
        double v = std::sin(kTwoPi * phase) + c.second * std::sin(2.0 * kTwoPi * phase);
        if (c.breath > 0.0) {
            // The noise band follows the tone's current pitch, so the breath seems to belong to
            // the whistle.
            if (i % 8 == 0) breath.Set(hz, 2.0, s.sampleRate);
            v += c.breath * breath.Process(rng.Bipolar()).band * 4.0;
        }
        s.Add(start + i, c.gain * env * v);
    }
}

/// A scatter of tiny bell tinkles between start and start + length.
void AddSparkles(Signal& s, double start, double length, int count, const std::vector<int>& pitches,
                 double velocity, uint64_t seed, bool rising = false) {
    Rng rng(seed);
    // A small, short-ringing bell: sparkles decorate, they should not hang about.
    ModalParams tinkle = GlockenspielParams();
    // The fundamental's decay goes from 1.3 to 0.455 this way. The parameters are a local copy, so
    // MakeGlockenspiel is unaffected.
    for (Partial& p : tinkle.partials) p.decay *= 0.35;
    // Modal::Play drops partials above this limit. Pitch 105 is about 3520 Hz, so its 2.76
    // overtone, near 9715 Hz, is left out and only the fundamental rings.
    tinkle.maxHz = 9000.0;
    const Modal bell(tinkle);
    std::vector<double> times;
    // The times are drawn first and then sorted, so index order is time order. The rising mode
    // depends on that to climb as it plays.
    for (int i = 0; i < count; ++i) times.push_back(start + rng.Uniform() * length);
    std::sort(times.begin(), times.end());
    for (int i = 0; i < count; ++i) {
        // Rising mode spreads the list evenly over the count: 7 sparkles on 5 pitches use indices
        // 0, 0, 1, 2, 2, 3, 4. The index stays in range because i is below count. Otherwise
        // pitches are picked at random and may repeat. The list must not be empty.
        const size_t k = rising
                             ? static_cast<size_t>(i) * pitches.size() / static_cast<size_t>(count)
                             : static_cast<size_t>(rng.Below(static_cast<int>(pitches.size())));
        // One draw per statement: argument evaluation order differs between compilers.
        const double level = velocity * rng.Range(0.6, 1.0);
        const uint64_t noteSeed = rng.NextU64();
        Hit(s, bell, times[static_cast<size_t>(i)], pitches[k], level, 0.2, noteSeed);
    }
}

/// Cloth rubbing: band-passed noise with a fluttering level and tiny friction crackles.
void AddRustle(Signal& s, double start, double length, double centreHz, double gain,
               uint64_t seed) {
    const double sr = s.sampleRate;
    Rng rng(seed);
    // Two layers share the cloth sound: a bright band at centreHz and a dull body at 0.3 of it,
    // for example 1400 and 420 Hz.
    Svf band, body;
    band.Set(centreHz, 0.7, sr);
    body.Set(centreHz * 0.3, 0.8, sr);
    // Each level wobble gets its own seed derived from the main one, so the two move independently
    // of each other and of the noise.
    SmoothNoise flutter(sr, 22.0, HashSeed(seed, 1)), sway(sr, 6.0, HashSeed(seed, 2));
    Biquad crackleBand, soften;
    crackleBand.Set(Biquad::Type::Bandpass, 3000.0, 0.9, sr);
    soften.Set(Biquad::Type::Lowpass, 6500.0, 0.7, sr);
    const long long begin = s.IndexOf(start);
    const long long n = static_cast<long long>(length * sr);
    // Friction crackles: short grains at random moments.
    std::vector<long long> grains;
    // This gives 40 grains per second of rustle, so a half-second rustle has 20.
    const int grainCount = static_cast<int>(length * 40.0);
    for (int i = 0; i < grainCount; ++i)
        grains.push_back(static_cast<long long>(rng.Uniform() * n));
    // The loop below walks the grains with a cursor that only moves forward, so they have to be in
    // order.
    std::sort(grains.begin(), grains.end());
    size_t nextGrain = 0;
    double grainLevel = 0.0;
    for (long long i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        // A while loop is needed because several grains can fall on the same sample. A new grain
        // sets the level afresh rather than adding to the old one, which keeps dense spots from
        // building up.
        while (nextGrain < grains.size() && grains[nextGrain] <= i) {
            grainLevel = rng.Range(0.05, 0.2);
            ++nextGrain;
        }
        grainLevel *= 0.9965;  // each crackle dies within a few milliseconds
        // Fades in over the first 12% and out over the last 22%, which for half a second is 60 ms
        // and 110 ms. The sine term adds a slight swell from 0.85 to 1 in the middle.
        const double shape = SmoothStep(x / 0.12) * (1.0 - SmoothStep((x - 0.78) / 0.22)) *
                             (0.85 + 0.15 * std::sin(kPi * x));
        // Cloth rubs in little bursts: a fast flutter on the bright band, a slower sway below.
        const double fl = 0.5 + 0.5 * flutter.Next();
        // Squaring keeps the bright band low for longer and lets it jump out in bursts: a middle
        // value of 0.5 gives 0.4, where a straight mapping would give 0.6.
        const double f = 0.2 + 0.8 * fl * fl;
        const double w = 0.6 + 0.4 * sway.Next();
        // One noise sample feeds both cloth layers, while the crackles draw their own and so do
        // not follow the cloth.
        const double noise = rng.Bipolar();
        double v = band.Process(noise).band * f + 0.5 * body.Process(noise).band * w;
        v += grainLevel * crackleBand.Process(rng.Bipolar());
        s.Add(begin + i, gain * shape * soften.Process(v));
    }
}

/// Celesta whose notes are damped after their length, for chords that should not ring on.
Modal DampedCelesta(double damp) {
    // Past the note's length, damp is the time in which the level falls by a factor of e, and
    // Modal::Play stops the note 7 of those times later. A 0.45 s note with damp 0.25 is over by
    // 2.2 s.
    ModalParams p = CelestaParams();
    p.damp = damp;
    return Modal(p);
}

// A two-partial click whose overtone dies in 0.3 of the main decay, so the bright start quickly
// turns into a plain tone.
ModalParams PlinkParams(double overtoneRatio, double overtoneGain, double decay) {
    ModalParams p;
    p.partials = {{1.0, 1.0, decay}, {overtoneRatio, overtoneGain, decay * 0.3}};
    // A zero exponent turns off the pitch scaling of decays in Modal::Play, so high and low clicks
    // ring equally long.
    p.decayPitchExponent = 0.0;
    p.attack = 0.0008;
    // Starts 3.5% sharp, a bit over half a semitone, and settles with a time constant of 12 ms. A
    // non-zero glide also switches Modal::Play to its phase-summing branch.
    p.glide = 0.035;
    p.glideTime = 0.012;
    p.clickGain = 0.22;
    p.clickHz = 3200.0;
    p.clickDecay = 0.0012;
    return p;
}

// ---------------------------------------------------------------------------------------
// Interface clicks and camera zoom.

/// Seven soft plinks on the notes of a pentatonic scale, so any run of clicks sounds tuneful.
Signal IconNormal(int index) {
    // The index is used directly on this table, so it must be 0 to 6, matching the loop in
    // EffectAssets.
    static constexpr int kPitches[7] = {76, 79, 81, 83, 86, 88, 91};  // E5 G5 A5 B5 D6 E6 G6
    struct Colour {
        double ratio, gain, decay;
    };
    // The three timbres repeat every third index, so neighbouring clicks differ in colour as well
    // as pitch; 0, 3 and 6 share the first row.
    static constexpr Colour kColours[3] = {
        {3.99, 0.18, 0.075}, {2.76, 0.12, 0.09}, {2.0, 0.10, 0.06}};
    const Colour& c = kColours[index % 3];
    Signal s(kRate, 0.8);
    const Modal plink(PlinkParams(c.ratio, c.gain, c.decay));
    Hit(s, plink, 0.0, kPitches[index], 0.9, 0.1, 11 + static_cast<uint64_t>(index));
    // A soft low body two octaves down gives the click some weight without harshness.
    Chirp body{
        0.0, 0.04, MidiToHz(kPitches[index] - 24), MidiToHz(kPitches[index] - 26), 0.28, 1.0, 0.001,
        2.0, 0.0};
    AddChirp(s, body);
    AddRoom(s, 0.07, 0.4, 0.6);
    return s;
}

/// The camera's view grows (zooming out): a quick upward swoop landing on a bright plink.
Signal IconZoom(bool grow) {
    Signal s(kRate, 1.0);
    // Both directions use the same octave and only swap its ends, so the two clips sound like
    // mirror images.
    const double lo = 520.0, hi = 1040.0;
    AddChirp(s,
             {0.0, 0.17, grow ? lo : hi, grow ? hi : lo, 0.45, grow ? 0.7 : 0.5, 0.006, 1.2, 0.3});
    AddWhoosh(s, {0.0, 0.2, grow ? 800.0 : 3000.0, grow ? 3000.0 : 800.0, 1.3, 0.35, 0.6}, 21);
    const Modal plink(PlinkParams(2.76, 0.12, 0.12));
    // The plink enters at 0.12 s, while the 0.17 s swoop is still fading, so the two join without
    // a gap. The landing notes are an octave apart.
    Hit(s, plink, 0.12, grow ? 88 : 76, 0.55, 0.1, 22);
    AddRoom(s, 0.12, 0.5, 0.5);
    return s;
}

// ---------------------------------------------------------------------------------------
// Transition screen and boot logo.

Signal LoadTransition(bool in) {
    Signal s(kRate, 2.5);
    const std::vector<int> kGliss = {67, 69, 71, 74, 76, 79, 81, 83, 86};
    auto harp = MakeHarp();
    for (size_t i = 0; i < kGliss.size(); ++i) {
        // Leaving plays the same scale backwards. The velocity still grows with i, from 0.35 to
        // 0.59, so both directions lead into the chord.
        const int pitch = in ? kGliss[i] : kGliss[kGliss.size() - 1 - i];
        Hit(s, *harp, 0.04 + 0.042 * static_cast<double>(i), pitch,
            0.35 + 0.03 * static_cast<double>(i));
    }
    if (in) {
        // The peak falls at 0.8 of 0.55 s, which is 0.44 s, exactly when the chord below is
        // struck. Change the length, the peak or the chord time together.
        AddWhoosh(s, {0.0, 0.55, 300.0, 2400.0, 0.9, 0.5, 0.8}, 31);
    } else {
        AddWhoosh(s, {0.0, 0.5, 2400.0, 350.0, 0.9, 0.5, 0.25}, 32);
    }
    const Modal celesta = DampedCelesta(0.25);
    const std::vector<int> chord = in ? std::vector<int>{79, 83, 86} : std::vector<int>{67, 74, 79};
    for (int p : chord) Hit(s, celesta, in ? 0.44 : 0.42, p, 0.45, 0.45, 33);
    AddRoom(s, 0.28, 0.7, 0.45);
    return s;
}

Signal Logo() {
    Song song(150.0, 4.0, Room{0.82, 0.45, 1.2, 0.5, 0.25});
    ModalParams chime = CelestaParams();
    chime.damp = 0.35;  // the jingle is about a second and a half; the last chord fades out
    auto& celesta = song.AddPart(std::make_unique<Modal>(chime), {0.8, 0.35, 0.15});
    // The three pickup notes of 0.28 add up to 0.84, the start given to the other melodies below.
    // Changing a pickup length means moving those starts too, or the final chord no longer lands
    // together.
    celesta.Melody("C5:0.28:0.75 E5:0.28:0.75 G5:0.28:0.8 C6:2:0.9");
    celesta.Melody("G5:1.5:0.45", 0.84);
    auto& glock = song.AddPart(MakeGlockenspiel(), {0.35, 0.4, 0.2});
    glock.Melody("E6:0.3:0.6 G6:0.3:0.5 C7:1:0.45", 0.84);
    // The Song takes ownership of each instrument through the unique_ptr; the returned part
    // reference is only used to add notes.
    auto& pad = song.AddPart(
        std::make_unique<Pad>(PadParams{{0.35, 0.6, 0.7, 0.7}, 7.0, 1600.0, 0.2, 1.0}), {0.5, 0.3});
    for (int p : {60, 64, 67, 74}) pad.Add({0.2, 2.6, static_cast<double>(p), 0.5});  // Cadd9
    auto& bass = song.AddPart(MakePizzBass(), {0.55, 0.15});
    bass.Melody("C3:1.5:0.7", 0.84);
    auto& cymbal = song.AddPart(MakeFingerCymbal(), {0.18, 0.4});
    cymbal.Melody("G6:1:0.6", 0.84);
    return song.RenderOnce(kRate, 41, 1.8);
}

// ---------------------------------------------------------------------------------------
// Level start and outcome.

Signal LevelBegin() {
    Song song(160.0, 3.0, Room{0.7, 0.45, 1.0, 0.5, 0.2});
    auto& harp = song.AddPart(MakeHarp(), {0.8, 0.25});
    // Three notes of 0.25 put the long G5 at 0.75, where the glockenspiel, brass, cymbal and kick
    // all come in.
    harp.Melody("G4:0.25:0.6 B4:0.25:0.65 D5:0.25:0.7 G5:1.5:0.8");
    auto& glock = song.AddPart(MakeGlockenspiel(), {0.45, 0.3, 0.2});
    glock.Melody("G5:0.35:0.7 B5:0.35:0.6 D6:1:0.7", 0.75);
    auto& brass = song.AddPart(
        std::make_unique<Brass>(BrassParams{{0.03, 0.3, 0.6, 0.25}, 4.0, 0.0, 1.0}), {0.35, 0.25});
    for (int p : {67, 71, 74}) brass.Add({0.75, 1.4, static_cast<double>(p), 0.55});
    auto& cymbal = song.AddPart(MakeFingerCymbal(), {0.16, 0.4});
    cymbal.Melody("A6:1:0.6", 0.75);
    auto& kick = song.AddPart(MakeSoftKick(), {0.35, 0.0});
    kick.Melody("C2:1:0.6", 0.75);
    return song.RenderOnce(kRate, 51, 1.4);
}

Signal LevelWin() {
    Song song(150.0, 8.0, Room{0.8, 0.45, 1.1, 0.5, 0.25});
    // The chord lengths add up to 8, as do the lead and bass lines: a pickup of 1, then 2, 2 and
    // 3. The last chord therefore starts at 5, the start given to the closing marimba run and the
    // cymbal.
    const auto chords = ParseChords("C:1 C:2 F:1 G:1 C:3");
    auto& lead = song.AddPart(MakeBrass(), {0.6, 0.22, 0.1, 0.004});
    lead.Melody(
        "C5:0.333:0.7 E5:0.333:0.75 G5:0.334:0.8 | C6:1.5:0.95 G5:0.5:0.75 | "
        "A5:1:0.85 B5:1:0.85 | C6:3:1.0");
    auto& harmony = song.AddPart(MakeBrass(), {0.35, 0.25, 0.0, 0.004});
    harmony.Sustain(chords, ClosedVoicing(55, 3), 0.6);
    auto& marimba = song.AddPart(MakeMarimba(), {0.55, 0.2});
    marimba.Melody(
        "C5:0.333:0.6 E5:0.333:0.65 G5:0.334:0.7 | C6:0.5:0.8 G5:0.5 E5:0.5 G5:0.5 | "
        "A5:0.5:0.7 F5:0.5 B5:0.5 G5:0.5");
    marimba.Melody(
        "C5:0.25:0.6 E5:0.25:0.65 G5:0.25:0.7 C6:0.25:0.75 E6:0.25:0.8 G6:0.25:0.8 C7:1:0.85", 5.0);
    auto& bass = song.AddPart(MakePizzBass(), {0.7, 0.1});
    bass.Melody("C3:1:0.7 | C3:2:0.85 | F2:1:0.8 G2:1:0.8 | C3:3:0.9", 0.0);
    auto& kick = song.AddPart(MakeSoftKick(), {0.5, 0.0});
    kick.Melody("C2:1:0.7 | C2:2:0.7 | C2:1:0.5 C2:1:0.6 | C2:3:0.8", 0.0);
    auto& shaker = song.AddPart(MakeShaker(), {0.25, 0.1});
    shaker.Rhythm(0, "xoxo", 0.25, 1.0, 5.0, 0.6);
    auto& cymbal = song.AddPart(MakeFingerCymbal(), {0.22, 0.45});
    cymbal.Melody("A6:2:0.7", 5.0);
    Signal s = song.RenderOnce(kRate, 61, 2.5);
    // The sparkles are added to the finished render, and nothing after them adds reverb, so they
    // stay dry and clear on top. Their times are seconds in the clip.
    AddSparkles(s, 2.1, 0.9, 7, {96, 98, 100, 103, 105}, 0.35, 62, true);
    return s;
}

/// Four gentle ways to lose: a muted-brass sigh, a falling marimba, a slide whistle and a
/// music box running out of spring.
Signal LevelDefeat(int index) {
    // All four motifs share one buffer length, leaving time for tails. Any index other than 0, 1
    // or 2 falls through to the music box.
    Signal s(kRate, 3.0);
    switch (index) {
        case 0: {
            // Brass::Play opens its filter slowly on muted notes, taking 0.35 s. The first three
            // notes are held for 0.26 s, so only the long last one is held until the wah is fully
            // open.
            const Brass muted(BrassParams{{0.04, 0.2, 0.8, 0.2}, 4.0, 0.9, 1.0});
            const double starts[4] = {0.0, 0.32, 0.64, 0.96};
            const double lengths[4] = {0.26, 0.26, 0.26, 0.95};
            const int pitches[4] = {67, 66, 65, 64};  // G4 F#4 F4 E4, the classic "wah wah"
            for (int i = 0; i < 4; ++i)
                Hit(s, muted, starts[i], pitches[i], 0.75, lengths[i], 70 + i);
            auto bass = MakePizzBass();
            Hit(s, *bass, 0.96, 40, 0.6, 0.6, 74);
            AddRoom(s, 0.16, 0.6, 0.5);
            break;
        }
        case 1: {
            auto marimba = MakeMarimba();
            const int pitches[4] = {76, 72, 69, 64};  // E5 C5 A4 E4
            for (int i = 0; i < 4; ++i)
                Hit(s, *marimba, 0.17 * i, pitches[i], 0.75 - 0.06 * i, 0.3, 80 + i);
            const Pad pad(PadParams{{0.15, 0.5, 0.6, 0.6}, 7.0, 1100.0, 0.2, 1.0});
            // The pad and the kalimba start at 0.51 s, the time of the fourth marimba note (0.17 *
            // 3).
            for (int p : {57, 60, 64}) Hit(s, pad, 0.51, p, 0.4, 0.8, 85);
            auto kalimba = MakeKalimba();
            Hit(s, *kalimba, 0.51, 45, 0.7, 0.6, 86);
            AddRoom(s, 0.2, 0.7, 0.5);
            break;
        }
        case 2: {
            // A curve of 1.2 saves more of the fall for later, and a decayPower of 0.25 keeps the
            // whistle loud until near its end. The marimba thuds at 0.82 s, just before the 0.85 s
            // slide finishes.
            AddChirp(s, {0.0, 0.85, 1250.0, 420.0, 0.5, 1.2, 0.03, 0.25, 0.08, 6.0, 0.012, 0.05},
                     90);
            auto marimba = MakeMarimba();
            Hit(s, *marimba, 0.82, 50, 0.85, 0.3, 91);
            Hit(s, *marimba, 0.82, 38, 0.5, 0.3, 92);
            AddRoom(s, 0.18, 0.6, 0.5);
            break;
        }
        default: {
            auto box = MakeMusicBox();
            // The gaps widen from 0.15 to 0.34 s, which makes the spring seem to run down.
            const double times[6] = {0.0, 0.15, 0.32, 0.53, 0.8, 1.14};
            const int pitches[6] = {84, 81, 77, 74, 72, 69};  // C6 A5 F5 D5 C5 A4
            // Flatness grows faster than the index: the last note, i = 5, is about 1.12 semitones
            // low, so 69 sounds at about 67.88, and its velocity is down to 0.55.
            for (int i = 0; i < 6; ++i) {
                // Running down: each note a little later and a little flatter than the last.
                Hit(s, *box, times[i], pitches[i] - 0.1 * std::pow(i, 1.5), 0.8 - 0.05 * i, 0.4,
                    95 + i);
            }
            AddRoom(s, 0.22, 0.65, 0.5);
            break;
        }
    }
    return s;
}

// ---------------------------------------------------------------------------------------
// Elf skills and possession.

Signal SunSkill() {
    Signal s(kRate, 2.8);
    const Pad pad(PadParams{{0.35, 0.5, 0.7, 0.6}, 9.0, 1800.0, 0.15, 1.0});
    for (int p : {62, 66, 69, 74}) Hit(s, pad, 0.0, p, 0.45, 0.7, 101);
    AddChirp(s, {0.0, 0.6, 300.0, 1200.0, 0.25, 1.4, 0.08, 0.4, 0.3, 7.0, 0.01});
    AddWhoosh(s, {0.05, 0.6, 500.0, 4500.0, 1.2, 0.22, 0.7}, 102);
    // The sparkles climb through the rise and are spread up to 0.75 s, a little past the bells at
    // 0.62 s, which softens the landing.
    AddSparkles(s, 0.1, 0.65, 9, {86, 88, 90, 93, 95, 98}, 0.45, 103, true);
    const Modal celesta = DampedCelesta(0.4);
    for (int p : {86, 93}) Hit(s, celesta, 0.62, p, 0.6, 0.5, 104);
    auto cymbal = MakeFingerCymbal();
    Hit(s, *cymbal, 0.62, 93, 0.3, 0.5, 105);
    AddRoom(s, 0.3, 0.8, 0.45);
    return s;
}

/// Charging takes several seconds and may be cut off at any moment, so this is a swell that
/// rises and fades by itself, with no "full" cue of its own.
Signal SunPower() {
    const double sr = kRate;
    // The tone lasts 1.8 s; the rest of the buffer holds the ringing sparkles and the reverb tail.
    Signal s(kRate, 3.5);
    const double length = 1.8;
    const long long n = static_cast<long long>(length * sr);
    // Two running phases are needed because both the pitch and the flutter rate change during the
    // clip.
    double phase = 0.0, tremPhase = 0.0;
    for (long long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        const double x = t / length;
        const double hz = 261.63 * std::pow(392.0 / 261.63, std::pow(x, 0.8));  // C4 up to G4
        phase += hz / sr;
        phase -= std::floor(phase);
        // The rate goes from 5 to 16 Hz. Summing it avoids the phase jumps that a changing rate
        // times t would bring.
        tremPhase += (5.0 + 11.0 * x) / sr;  // the flutter quickens as the charge fills
        const double trem = 0.8 + 0.2 * std::sin(kTwoPi * tremPhase);
        const double tone = std::sin(kTwoPi * phase) + 0.3 * std::sin(2 * kTwoPi * phase) +
                            0.12 * std::sin(3 * kTwoPi * phase) +
                            0.05 * std::sin(4 * kTwoPi * phase);
        // Three factors make the swell: a 0.25 s fade-in, a steady rise from 0.55 to 1, and a
        // fade-out starting at 70% of the length, or 1.26 s.
        const double env =
            SmoothStep(t / 0.25) * (0.55 + 0.45 * x) * (1.0 - SmoothStep((x - 0.7) / 0.3));
        s.Add(i, 0.3 * env * trem * tone);
    }
    AddWhoosh(s, {0.0, 1.8, 800.0, 5000.0, 1.5, 0.08, 0.7}, 111);
    AddSparkles(s, 0.25, 1.3, 12, {84, 86, 88, 91, 93, 96}, 0.3, 112, true);
    AddRoom(s, 0.22, 0.7, 0.5);
    return s;
}

Signal Jump(bool airJump) {
    Signal s(kRate, 1.2);
    if (!airJump) {
        AddChirp(s, {0.0, 0.2, 260.0, 640.0, 0.6, 0.45, 0.004, 1.6, 0.22});
        AddWhoosh(s, {0.0, 0.14, 1000.0, 2600.0, 1.0, 0.18, 0.4}, 121);
    } else {
        AddChirp(s, {0.0, 0.13, 380.0, 900.0, 0.5, 0.45, 0.004, 1.6, 0.2});
        // The second chirp starts at 0.075 s, before the first ends at 0.13 s, and sits higher, so
        // the ear hears one double flutter.
        AddChirp(s, {0.075, 0.16, 520.0, 1180.0, 0.45, 0.45, 0.004, 1.6, 0.2});
        AddWhoosh(s, {0.0, 0.2, 1400.0, 4000.0, 1.0, 0.2, 0.35}, 122);
        const Modal plink(PlinkParams(2.76, 0.1, 0.07));
        Hit(s, plink, 0.1, 95, 0.35, 0.1, 123);
    }
    AddRoom(s, 0.08, 0.45, 0.5);
    return s;
}

/// Slipping into a piece of clothing (or out of it): a cloth swish and a wobbly bloop.
Signal Possess(bool enter) {
    Signal s(kRate, 1.5);
    AddWhoosh(
        s, {0.0, 0.26, enter ? 700.0 : 2400.0, enter ? 2400.0 : 700.0, 0.9, 0.3, enter ? 0.6 : 0.3},
        131);
    // At 18 Hz the 3% wobble makes about four turns within 0.24 s, which gives the bloop its
    // rubbery sound.
    AddChirp(s, {0.05, 0.24, enter ? 350.0 : 820.0, enter ? 820.0 : 330.0, 0.6, enter ? 0.8 : 0.5,
                 0.006, 1.3, 0.2, 18.0, 0.03});
    if (enter) {
        AddSparkles(s, 0.22, 0.08, 2, {91, 95}, 0.22, 132, true);
    } else {
        AddSparkles(s, 0.0, 0.04, 1, {95}, 0.2, 133);
    }
    AddRoom(s, 0.14, 0.5, 0.5);
    return s;
}

// ---------------------------------------------------------------------------------------
// Clothes.

/// Two seconds of warm shimmer that loops without a seam: every tone completes whole cycles
/// within the loop, and the tinkles that ring past the end are wrapped onto the start.
Signal ClothesSunGain() {
    const double loop = 2.0;
    // The extra 2.5 s catches tinkles and reverb that ring past the loop's end; FoldToLoop needs
    // them there to wrap them.
    Signal render(kRate, loop + 2.5);
    const double sr = kRate;
    const int chord[4] = {74, 78, 81, 86};  // D5 F#5 A5 D6
    const int tremCycles[4] = {1, 2, 3, 2};
    Rng rng(141);
    const long long n = static_cast<long long>(loop * sr);
    // For chord note 74, 587.33 Hz becomes 587.5 Hz, which makes 1175 cycles in 2 s. Its partner
    // at 588 Hz makes 1176, so both return to their starting phase at the seam.
    for (int k = 0; k < 4; ++k) {
        // Round each frequency to whole cycles per loop (0.5 Hz steps, inaudible detuning).
        const double hz = std::round(MidiToHz(chord[k]) * loop) / loop;
        const double beat = hz + 1.0 / loop;  // a slow, loop-aligned shimmer against itself
        const double tremPhase = rng.Uniform() * kTwoPi;
        for (long long i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / sr;
            // The tremolo also runs a whole number of cycles per loop, so the random starting
            // phase cannot cause a step at the seam.
            const double trem = 0.6 + 0.4 * std::sin(kTwoPi * tremCycles[k] * t / loop + tremPhase);
            const double v = std::sin(kTwoPi * hz * t) + 0.6 * std::sin(kTwoPi * beat * t);
            render.Add(i, 0.09 * trem * v);
        }
    }
    AddSparkles(render, 0.0, loop, 8, {86, 88, 90, 93, 95, 98}, 0.3, 142);
    // The reverb must come before the fold, so that its tail is wrapped onto the start as well.
    AddRoom(render, 0.25, 0.6, 0.55);
    return FoldToLoop(render, 0.0, loop);
}

Signal ClothesMove(int index) {
    // Both tables have four entries and are indexed directly, so index must be 0 to 3.
    static constexpr double kCentres[4] = {1400.0, 1800.0, 1150.0, 2200.0};
    static constexpr double kLengths[4] = {0.5, 0.45, 0.55, 0.48};
    Signal s(kRate, 0.7);
    AddRustle(s, 0.0, kLengths[index], kCentres[index], 0.6, 151 + static_cast<uint64_t>(index));
    return s;
}

Signal ClothesBeginMove() {
    Signal s(kRate, 1.0);
    AddWhoosh(s, {0.0, 0.2, 600.0, 2600.0, 0.9, 0.55, 0.6}, 161);
    AddRustle(s, 0.03, 0.2, 1600.0, 0.25, 162);
    auto block = MakeWoodBlock();
    Hit(s, *block, 0.0, 88, 0.5, 0.1, 163);
    AddRoom(s, 0.08, 0.4, 0.6);
    return s;
}

Signal ClothesEndMove() {
    Signal s(kRate, 1.0);
    // The two falling swishes overlap slightly and the second is quieter, like cloth flapping
    // twice as it settles. The block hits at 0.03 s, close to the first swish's peak at 0.036 s.
    AddWhoosh(s, {0.0, 0.12, 1000.0, 500.0, 0.8, 0.5, 0.3}, 171);
    AddWhoosh(s, {0.1, 0.1, 800.0, 450.0, 0.8, 0.3, 0.3}, 172);
    auto block = MakeWoodBlock();
    Hit(s, *block, 0.03, 83, 0.35, 0.1, 173);
    AddRoom(s, 0.08, 0.4, 0.6);
    return s;
}

Signal ClothesComplete() {
    Signal s(kRate, 2.4);
    auto glock = MakeGlockenspiel();
    const int run[4] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // The last of the four notes falls at 0.195 s, just ahead of the chord and cymbal at 0.2 s, so
    // the run seems to flow into them.
    for (int i = 0; i < 4; ++i) Hit(s, *glock, 0.065 * i, run[i], 0.6 + 0.08 * i, 0.2, 180 + i);
    const Modal celesta = DampedCelesta(0.35);
    for (int p : {72, 76, 79}) Hit(s, celesta, 0.2, p, 0.55, 0.5, 185);
    auto cymbal = MakeFingerCymbal();
    Hit(s, *cymbal, 0.2, 93, 0.3, 0.5, 186);
    AddSparkles(s, 0.25, 0.5, 5, {96, 98, 100, 103}, 0.3, 187);
    AddWhoosh(s, {0.0, 0.3, 1500.0, 6000.0, 1.2, 0.12, 0.7}, 188);
    AddRoom(s, 0.25, 0.7, 0.45);
    return s;
}

// ---------------------------------------------------------------------------------------
// Settings previews and dialogue voices.

Signal SampleSound() {
    Signal s(kRate, 1.6);
    auto marimba = MakeMarimba();
    Hit(s, *marimba, 0.0, 79, 0.75, 0.2, 191);
    Hit(s, *marimba, 0.13, 86, 0.8, 0.2, 192);
    AddRoom(s, 0.15, 0.5, 0.5);
    return s;
}

Signal Voice(const std::vector<Syllable>& syllables, double baseHz, uint64_t seed) {
    VoiceStyle style;
    style.baseHz = baseHz;
    style.seed = seed;
    Signal s = Babble(syllables, style, kRate);
    // Adds half a second of silence. It must happen before AddRoom, which only processes samples
    // that are already in the buffer.
    s.samples.resize(s.Size() + kRate / 2, 0.0f);  // room for the reverb to ring out
    AddRoom(s, 0.06, 0.35, 0.6);
    return s;
}

}  // namespace

// Builds the list without rendering anything: each entry stores a callback, and its sound is made
// when that callback is called.
std::vector<Asset> EffectAssets() {
    std::vector<Asset> a;
    // Unless told otherwise, an entry is a one-shot with a peak of -3 dB. Strings and callbacks
    // are taken by value and moved into the list.
    auto add = [&a](std::string path, std::string description, std::function<Signal()> render,
                    ClipKind kind = ClipKind::OneShot, double peakDb = -3.0) {
        a.push_back({std::move(path), std::move(description), kind, peakDb, std::move(render)});
    };
    // The callbacks capture i by value because they outlive the loop; a reference would dangle by
    // the time they run. The limit must match the seven pitches in IconNormal.
    for (int i = 0; i < 7; ++i) {
        add("Sound/IconNormal_" + std::to_string(i) + ".wav", "button click, soft pentatonic plink",
            [i] { return IconNormal(i); });
    }
    add("Sound/IconBig.wav", "camera view grows: upward swoop", [] { return IconZoom(true); });
    add("Sound/IconSmall.wav", "camera view shrinks: downward swoop",
        [] { return IconZoom(false); });
    add("Sound/LoadIn.wav", "transition screen appears: rising whoosh and harp",
        [] { return LoadTransition(true); });
    add("Sound/LoadEnd.wav", "transition screen fades: falling whoosh and harp",
        [] { return LoadTransition(false); });
    add("Sound/Logo.wav", "boot splash: warm celesta chime jingle", Logo);
    for (int i = 0; i < 4; ++i) {
        add("Sound/LevelDefeat_" + std::to_string(i) + ".wav", "level lost: gentle sad motif",
            [i] { return LevelDefeat(i); });
    }
    add("Sound/LevelBegin.wav", "level starts: bright harp and glockenspiel lift", LevelBegin);
    add("Sound/SunSkill.wav", "sun-carrying elf's skill: rising shimmer", SunSkill);
    add("Sound/Jump1.wav", "ground jump: cute boing", [] { return Jump(false); });
    add("Sound/Jump2.wav", "air jump: higher double flutter", [] { return Jump(true); });
    add("Sound/UnPossess.wav", "leave clothing: falling bloop and swish",
        [] { return Possess(false); });
    add("Sound/Possess.wav", "enter clothing: rising bloop, swish and sparkle",
        [] { return Possess(true); });
    // The one entry marked as a loop, matching the folded signal that ClothesSunGain returns.
    add("Sound/ClothesSunGain.wav", "clothing in the sun: seamless 2 s shimmer loop",
        ClothesSunGain, ClipKind::Loop, -6.0);
    // Four variants, one for each row of the tables in ClothesMove, with a lower peak than the
    // default.
    for (int i = 0; i < 4; ++i) {
        add(
            "Sound/ClothesMove_" + std::to_string(i) + ".wav", "clothing slides: cloth rustle",
            [i] { return ClothesMove(i); }, ClipKind::OneShot, -6.0);
    }
    add("Sound/ClothesBeginMove.wav", "clothing starts moving: swish and peg tick",
        ClothesBeginMove);
    add("Sound/ClothesEndMove.wav", "clothing stops: soft flap", ClothesEndMove);
    add("Sound/ClothesComplete.wav", "clothing is dry: glockenspiel sparkle", ClothesComplete);
    add("Sound/LevelWin.wav", "level won: happy brass and marimba fanfare", LevelWin);
    add("Sound/SunPower.wav", "elf charges in sunlight: rising warm hum", SunPower);
    add("Sound/Sample_Sound.wav", "sound volume preview: two marimba notes", SampleSound);
    add("Dialogue/Sample_Dialogue.wav", "dialogue volume preview: a babbled phrase", [] {
        // Syllables may leave out trailing values, which then take their defaults. The last two
        // arguments are the base pitch in Hz and the seed.
        return Voice({{"pa", 0, 0.12}, {"ri", 2, 0.11}, {"mo", 4, 0.13}, {"la", 1, 0.2, -2}}, 450.0,
                     201);
    });
    add("Dialogue/Voice_0.wav", "voice blip: happy babble", [] {
        return Voice({{"ba", 0, 0.12}, {"ni", 3, 0.11}, {"ba", 5, 0.22, 2, 1.1}}, 470.0, 211);
    });
    add("Dialogue/Voice_1.wav", "voice blip: curious question", [] {
        return Voice({{"mu", 0, 0.12}, {"mi", 1, 0.11}, {"la", 0, 0.11}, {"ne", 2, 0.24, 5}}, 460.0,
                     212);
    });
    add("Dialogue/Voice_2.wav", "voice blip: surprised", [] {
        return Voice({{"wa", 4, 0.16, 3, 1.1}, {"o", 7, 0.26, -4}}, 380.0, 213);
    });
    add("Dialogue/Voice_3.wav", "voice blip: calm telling", [] {
        return Voice({{"lo", 2, 0.12},
                      {"mu", 1, 0.11},
                      {"ni", 0, 0.11},
                      {"ya", -1, 0.12},
                      {"po", -3, 0.2, -1}},
                     360.0, 214);
    });
    return a;
}

}  // namespace sfxgen
