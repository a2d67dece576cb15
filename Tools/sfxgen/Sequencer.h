#pragma once
// A small sequencer: notes written as text ("E5:1 D5:0.5 r:0.5"), chord symbols, arpeggio and
// rhythm patterns, and a song that renders its parts through echo and reverb sends into one
// seamless loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Instruments.h"
#include "Signal.h"

namespace sfxgen {

/// A note in musical time: start and length in beats.
struct ScoreNote {
    double beat = 0.0;
    double beats = 1.0;
    double pitch = 60.0;
    double velocity = 0.8;
};

/// "C4" → 60, "F#5" → 78, "Bb3" → 58. Throws std::invalid_argument on anything else.
int ParsePitch(std::string_view name);

/// A melody line: space-separated "PITCH:BEATS" tokens played one after another from
/// startBeat, "r:BEATS" for a rest, and an optional third field for the velocity
/// ("E5:1:0.6"). Bars may be separated by "|" for readability. Throws on bad tokens.
std::vector<ScoreNote> ParseMelody(std::string_view text, double startBeat = 0.0,
                                   double velocity = 0.8);

/// Pitches of a chord symbol in root position from the root in `octave`: "G", "Em", "D7",
/// "Fmaj7", "Am7", "Bb", "C#m", "Dsus4", "Gadd9", "Bdim", "F6". Throws on unknown symbols.
std::vector<int> ChordTones(std::string_view symbol, int octave);

/// A chord held over a span of beats.
struct ChordSpan {
    double beat;
    double beats;
    std::string symbol;
};

/// "G:4 D:4 Em:2 C:2" → consecutive chord spans from startBeat ("|" separators allowed).
std::vector<ChordSpan> ParseChords(std::string_view text, double startBeat = 0.0);

/// Chooses concrete pitches for a chord symbol; index 0 is the lowest.
using Voicing = std::function<std::vector<int>(const std::string& symbol)>;
/// Chord tones ascending from the first one at or above `lowest` (smooth voice leading).
Voicing ClosedVoicing(int lowest, int count);
/// Root, fifth, octave, tenth, twelfth... from the root in `octave` (harp and marimba rolls).
Voicing OpenVoicing(int octave, int count);
/// Root, fifth and octave of the bass in `octave`.
Voicing BassVoicing(int octave);

struct Mix {
    double gain = 1.0;
    double reverb = 0.2;  ///< send to the song's reverb
    double echo = 0.0;    ///< send to the song's echo
    double humanizeSeconds = 0.006;
    double humanizeVelocity = 0.08;
};

/// One instrument and its notes.
class Part {
public:
    /// The part owns its instrument.
    Part(std::unique_ptr<Instrument> instrument, Mix mix)
        : instrument_(std::move(instrument)), mix_(mix) {}

    /// Adds notes as they are.
    void Add(const ScoreNote& note) { notes_.push_back(note); }
    void Add(const std::vector<ScoreNote>& notes);
    /// Melody text as in ParseMelody.
    void Melody(std::string_view text, double startBeat = 0.0, double velocity = 0.8);
    /// Over every chord, steps through `pattern` (tone indices into the voicing, "." for a
    /// rest), one step each stepBeats, each note held noteBeats. Indices past the voicing wrap
    /// up an octave.
    void Arpeggio(const std::vector<ChordSpan>& chords, const Voicing& voicing,
                  std::string_view pattern, double stepBeats, double noteBeats,
                  double velocity = 0.7);
    /// The whole voiced chord at each listed beat offset within every chord span.
    void Strum(const std::vector<ChordSpan>& chords, const Voicing& voicing,
               const std::vector<double>& offsets, double noteBeats, double velocity = 0.6,
               double spreadBeats = 0.0);
    /// Holds every chord for its whole span (pads).
    void Sustain(const std::vector<ChordSpan>& chords, const Voicing& voicing,
                 double velocity = 0.5);
    /// Repeats a hit pattern from startBeat to endBeat: "X" accent, "x" normal, "o" soft,
    /// "." rest; one character per stepBeats.
    void Rhythm(double pitch, std::string_view pattern, double stepBeats, double startBeat,
                double endBeat, double velocity = 0.7);

    /// What the song renders.
    const Instrument& instrument() const { return *instrument_; }
    const Mix& mix() const { return mix_; }
    const std::vector<ScoreNote>& notes() const { return notes_; }

private:
    std::unique_ptr<Instrument> instrument_;
    Mix mix_;
    std::vector<ScoreNote> notes_;
};

struct Room {
    double size = 0.8;
    double damping = 0.5;
    double reverbReturn = 1.0;
    double echoBeats = 0.75;
    double echoFeedback = 0.3;
};

/// A looping piece of music.
class Song {
public:
    /// loopBeats is the loop length; notes may lie beyond it or ring past it, they wrap.
    Song(double bpm, double loopBeats, Room room = {})
        : bpm_(bpm), loopBeats_(loopBeats), room_(room) {}

    /// A new part; the reference stays valid for the song's lifetime.
    Part& AddPart(std::unique_ptr<Instrument> instrument, Mix mix);
    /// Length of one loop.
    double Seconds() const { return loopBeats_ * 60.0 / bpm_; }
    /// Renders exactly one loop; the end flows into the start without a seam (echo and reverb
    /// tails wrap round). Not normalised.
    Signal RenderLoop(int sampleRate, uint64_t seed) const;
    /// Renders the notes once from beat 0, with `tailSeconds` of ring-out after the loop
    /// length (jingles and fanfares). Not normalised.
    Signal RenderOnce(int sampleRate, uint64_t seed, double tailSeconds) const;

private:
    Signal RenderRaw(int sampleRate, uint64_t seed, double preroll, double tail) const;

    double bpm_;
    double loopBeats_;
    Room room_;
    std::vector<std::unique_ptr<Part>> parts_;
};

}  // namespace sfxgen
