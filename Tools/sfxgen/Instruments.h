#pragma once
// Instrument voices: each renders one note at a time into a signal. Mallets, tines and bells
// are modal (a few decaying sine partials); strings are Karplus-Strong plucks; winds, pads and
// brass are filtered oscillators with smooth envelopes.

#include <cstdint>
#include <memory>
#include <vector>

#include "Dsp.h"
#include "Signal.h"

namespace sfxgen {

/// One note for an instrument. Times are seconds on the target signal's timeline.
struct Note {
    double start = 0.0;
    double length = 0.25;   ///< how long the key is held; mallets ring past it
    double pitch = 60.0;    ///< MIDI note number, fractional for detuning
    double velocity = 0.8;  ///< 0..1, louder and brighter towards 1
    uint64_t seed = 1;      ///< random stream for noise and humanising
};

class Instrument {
public:
    virtual ~Instrument() = default;
    /// Adds the note into out. Samples that fall past the end of out are dropped.
    virtual void Play(const Note& note, Signal& out) const = 0;
};

/// One sine partial of a modal voice: frequency ratio to the fundamental, level and decay
/// time constant in seconds (at middle C; higher notes decay faster).
struct Partial {
    double ratio;
    double gain;
    double decay;
};

struct ModalParams {
    std::vector<Partial> partials;
    double attack = 0.0015;           ///< seconds; a touch of softness on the strike
    double decayPitchExponent = 0.5;  ///< decay scales with (middle C / f) ^ exponent
    double brightnessVelocity = 0.5;  ///< how much softer notes lose their upper partials
    double clickGain = 0.0;           ///< mallet/tine noise transient level
    double clickHz = 3000.0;
    double clickDecay = 0.003;
    double damp = 0.0;   ///< >0: notes are damped with this time constant after their length
    double glide = 0.0;  ///< start the pitch this fraction above the note and settle
    double glideTime = 0.03;
    double maxHz = 12000.0;  ///< partials above this are left out (harsh on small speakers)
    double gain = 1.0;
};

/// Struck or plucked resonator made of decaying sine partials.
class Modal : public Instrument {
public:
    explicit Modal(ModalParams params) : p_(std::move(params)) {}
    void Play(const Note& note, Signal& out) const override;

private:
    ModalParams p_;
};

struct PluckParams {
    double decay = 2.0;       ///< seconds to -60 dB at middle C
    double brightness = 0.6;  ///< 0..1, colour of the pluck noise
    double stretch = 0.5;     ///< loop filter blend; 0.5 damps highs fastest
    double pickPosition = 0.18;
    bool letRing = true;  ///< false: damped at the end of the note
    double releaseTime = 0.12;
    double toneHz = 6000.0;  ///< output lowpass, softens the pick
    double gain = 1.0;
};

/// Karplus-Strong plucked string with fractional tuning.
class Pluck : public Instrument {
public:
    explicit Pluck(PluckParams params) : p_(params) {}
    void Play(const Note& note, Signal& out) const override;

private:
    PluckParams p_;
};

struct WindParams {
    Adsr envelope{0.07, 0.25, 0.85, 0.18};
    double breath = 0.05;         ///< steady breath noise level
    double chiff = 0.18;          ///< breath burst at the attack
    double vibratoDepth = 0.004;  ///< fraction of the pitch
    double vibratoRate = 5.0;
    double vibratoDelay = 0.25;  ///< seconds before vibrato fades in
    double scoop = 0.012;        ///< start this fraction flat and settle
    std::vector<double> harmonics{1.0, 0.28, 0.10, 0.04, 0.015};
    double gain = 1.0;
};

/// Flute-like wind: a few harmonics, breath noise, delayed vibrato.
class Wind : public Instrument {
public:
    explicit Wind(WindParams params) : p_(std::move(params)) {}
    void Play(const Note& note, Signal& out) const override;

private:
    WindParams p_;
};

struct PadParams {
    Adsr envelope{0.6, 1.2, 0.8, 1.4};
    double detuneCents = 8.0;
    double cutoff = 1400.0;  ///< base lowpass cutoff in Hz (tracks the pitch a little)
    double subLevel = 0.25;  ///< sine one octave down
    double gain = 1.0;
};

/// Soft detuned-saw pad through a slowly breathing lowpass.
class Pad : public Instrument {
public:
    explicit Pad(PadParams params) : p_(params) {}
    void Play(const Note& note, Signal& out) const override;

private:
    PadParams p_;
};

struct ReedParams {
    Adsr envelope{0.035, 0.12, 0.8, 0.09};
    double brightness = 4.0;  ///< lowpass cutoff as a multiple of the pitch
    double squareMix = 0.75;  ///< hollow (odd harmonics) versus buzzy
    double vibratoDepth = 0.003;
    double gain = 1.0;
};

/// Clarinet-ish reed: a hollow square/saw blend through a pitch-tracking lowpass.
class Reed : public Instrument {
public:
    explicit Reed(ReedParams params) : p_(params) {}
    void Play(const Note& note, Signal& out) const override;

private:
    ReedParams p_;
};

struct BrassParams {
    Adsr envelope{0.03, 0.25, 0.75, 0.14};
    double brightness = 5.0;  ///< peak filter cutoff as a multiple of the pitch
    double muted = 0.0;       ///< 0..1, a "wah" that opens slowly (cartoon muted trumpet)
    double gain = 1.0;
};

/// Soft brass section: detuned saws with a filter that blooms at the attack.
class Brass : public Instrument {
public:
    explicit Brass(BrassParams params) : p_(params) {}
    void Play(const Note& note, Signal& out) const override;

private:
    BrassParams p_;
};

// Ready-made voices used by the music and the effects.
std::unique_ptr<Instrument> MakeMarimba();
std::unique_ptr<Instrument> MakeGlockenspiel();
std::unique_ptr<Instrument> MakeMusicBox();
std::unique_ptr<Instrument> MakeKalimba();
std::unique_ptr<Instrument> MakeCelesta();
std::unique_ptr<Instrument> MakePizzBass();
std::unique_ptr<Instrument> MakeHarp();
std::unique_ptr<Instrument> MakeNylonGuitar();
std::unique_ptr<Instrument> MakeFlute();
std::unique_ptr<Instrument> MakeWarmPad();
std::unique_ptr<Instrument> MakeClarinet();
std::unique_ptr<Instrument> MakeBrass();
ModalParams MarimbaParams();
ModalParams GlockenspielParams();
ModalParams CelestaParams();

}  // namespace sfxgen
