/*
 * Turns short text scores into timed notes and renders them through instruments into one mixed
 * signal. Text is split into tokens, parsed into notes or chord spans measured in beats, and
 * collected in parts; chord symbols become MIDI pitches through a voicing function. Malformed
 * pitches, chords and numbers throw std::invalid_argument while the song is being built. Beats
 * become seconds only in RenderRaw, which also applies the random timing and level changes, the
 * echo and the reverb. RenderLoop and RenderOnce differ in how they treat the lead-in and the
 * tail.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "Dsp.h"

namespace sfxgen {
namespace {

// Bar lines count as plain whitespace, so nothing checks that a bar adds up. The views point into
// text, which must outlive them.
std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '|'))
            ++i;
        size_t j = i;
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) &&
               text[j] != '|')
            ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::vector<std::string_view> Fields(std::string_view token) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // Running one step past the end pushes the last field too. An empty field is kept, so "C5:"
    // gives "C5" and "", and the empty number is then rejected.
    for (size_t i = 0; i <= token.size(); ++i) {
        if (i == token.size() || token[i] == ':') {
            out.push_back(token.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

double ParseNumber(std::string_view text, std::string_view token) {
    try {
        size_t used = 0;
        const double v = std::stod(std::string(text), &used);
        // stod stops quietly at the first character it can't use, so "1.5x" would read as 1.5.
        // Requiring the whole text to be used sends such input to the throw below, as do the
        // exceptions stod raises itself.
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("sfxgen: bad number in note token '" + std::string(token) + "'");
}

// Semitone of a note letter above C.
int LetterOffset(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// Root semitone (0-11) of a chord symbol and the length of its root name.
std::pair<int, size_t> ChordRoot(std::string_view symbol) {
    if (symbol.empty() || LetterOffset(symbol[0]) < 0) {
        throw std::invalid_argument("sfxgen: bad chord '" + std::string(symbol) + "'");
    }
    int root = LetterOffset(symbol[0]);
    size_t used = 1;
    if (symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b')) {
        root += symbol[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 first keeps the remainder positive: "Cb" is -1 and becomes 11.
    return {(root + 12) % 12, used};
}

// Each quality lists at least three intervals, with the fifth (or its altered form) at index 2.
// OpenVoicing and BassVoicing index the tones without checking, so a new quality must keep that
// layout.
std::vector<int> ChordIntervals(std::string_view symbol) {
    const std::string_view quality = symbol.substr(ChordRoot(symbol).second);
    if (quality.empty()) return {0, 4, 7};
    if (quality == "m") return {0, 3, 7};
    if (quality == "7") return {0, 4, 7, 10};
    if (quality == "maj7") return {0, 4, 7, 11};
    if (quality == "m7") return {0, 3, 7, 10};
    if (quality == "6") return {0, 4, 7, 9};
    if (quality == "sus4") return {0, 5, 7};
    if (quality == "sus2") return {0, 2, 7};
    if (quality == "add9") return {0, 4, 7, 14};
    if (quality == "dim") return {0, 3, 6};
    throw std::invalid_argument("sfxgen: unknown chord quality in '" + std::string(symbol) + "'");
}

}  // namespace

int ParsePitch(std::string_view name) {
    if (name.size() < 2 || LetterOffset(name[0]) < 0) {
        throw std::invalid_argument("sfxgen: bad pitch '" + std::string(name) + "'");
    }
    int semis = LetterOffset(name[0]);
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b'))
        semis += name[i++] == '#' ? 1 : -1;
    const std::string_view octave = name.substr(i);
    if (octave.empty() || !std::all_of(octave.begin(), octave.end(), [](char ch) {
            return std::isdigit(static_cast<unsigned char>(ch));
        })) {
        throw std::invalid_argument("sfxgen: bad pitch '" + std::string(name) + "'");
    }
    // Middle C is C4: 12 * (4 + 1) + 0 = 60, and F#4 is 66. Accidentals may cross the octave, so
    // Cb4 is 59.
    return 12 * (std::stoi(std::string(octave)) + 1) + semis;
}

// Tokens are name:beats with an optional :velocity that overrides the default for that note. A
// rest, "r:1", adds no note but still moves the beat on.
std::vector<ScoreNote> ParseMelody(std::string_view text, double startBeat, double velocity) {
    std::vector<ScoreNote> notes;
    double beat = startBeat;
    for (std::string_view token : Tokens(text)) {
        const auto fields = Fields(token);
        if (fields.size() < 2 || fields.size() > 3) {
            throw std::invalid_argument("sfxgen: bad note token '" + std::string(token) + "'");
        }
        const double beats = ParseNumber(fields[1], token);
        if (fields[0] != "r") {
            const double vel = fields.size() == 3 ? ParseNumber(fields[2], token) : velocity;
            notes.push_back({beat, beats, static_cast<double>(ParsePitch(fields[0])), vel});
        }
        beat += beats;
    }
    return notes;
}

std::vector<int> ChordTones(std::string_view symbol, int octave) {
    const int root = 12 * (octave + 1) + ChordRoot(symbol).first;
    std::vector<int> out;
    for (int interval : ChordIntervals(symbol)) out.push_back(root + interval);
    return out;
}

std::vector<ChordSpan> ParseChords(std::string_view text, double startBeat) {
    std::vector<ChordSpan> chords;
    double beat = startBeat;
    for (std::string_view token : Tokens(text)) {
        const auto fields = Fields(token);
        if (fields.size() != 2) {
            throw std::invalid_argument("sfxgen: bad chord token '" + std::string(token) + "'");
        }
        const double beats = ParseNumber(fields[1], token);
        ChordTones(fields[0], 4);  // validate now, not at render time
        chords.push_back({beat, beats, std::string(fields[0])});
        beat += beats;
    }
    return chords;
}

Voicing ClosedVoicing(int lowest, int count) {
    return [lowest, count](const std::string& symbol) {
        std::vector<int> classes;
        for (int p : ChordTones(symbol, 4)) classes.push_back(p % 12);
        std::vector<int> out;
        // Walks up from lowest and keeps pitches whose class is in the chord. ClosedVoicing(55, 4)
        // on "D" gives 57, 62, 66, 69, so neighbouring chords stay in the same register instead of
        // jumping with their roots.
        for (int p = lowest; static_cast<int>(out.size()) < count; ++p) {
            if (std::find(classes.begin(), classes.end(), p % 12) != classes.end())
                out.push_back(p);
        }
        return out;
    };
}

Voicing OpenVoicing(int octave, int count) {
    return [octave, count](const std::string& symbol) {
        const std::vector<int> t = ChordTones(symbol, octave);
        const int root = t[0], third = t[1], fifth = t[2];
        std::vector<int> pattern = {root, fifth, root + 12, third + 12, fifth + 12, root + 24};
        // The fourth tone goes in at index 4, so it needs a count of at least five to be heard.
        // "C7" in octave 3 gives 48, 55, 60, 64, 70, 67, 72, which is not in rising order.
        if (t.size() > 3) pattern.insert(pattern.begin() + 4, t[3] + 12);  // keep the colour tone
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(pattern[static_cast<size_t>(i) % pattern.size()] +
                          24 * (i / static_cast<int>(pattern.size())));
        }
        return out;
    };
}

// Gives root, fifth and octave, leaving out the third; "G" in octave 2 is 43, 50, 55.
Voicing BassVoicing(int octave) {
    return [octave](const std::string& symbol) {
        const std::vector<int> t = ChordTones(symbol, octave);
        return std::vector<int>{t[0], t[2], t[0] + 12};
    };
}

void Part::Add(const std::vector<ScoreNote>& notes) {
    // Notes stay in the order they were added, not sorted by time. RenderRaw draws its random
    // values in this order, so swapping calls on a part changes the result.
    notes_.insert(notes_.end(), notes.begin(), notes.end());
}

void Part::Melody(std::string_view text, double startBeat, double velocity) {
    Add(ParseMelody(text, startBeat, velocity));
}

void Part::Arpeggio(const std::vector<ChordSpan>& chords, const Voicing& voicing,
                    std::string_view pattern, double stepBeats, double noteBeats, double velocity) {
    const auto steps = Tokens(pattern);
    if (steps.empty()) return;
    for (const ChordSpan& chord : chords) {
        const std::vector<int> tones = voicing(chord.symbol);
        // The pattern restarts with each chord, so a two-beat chord with half-beat steps plays
        // just the first four steps.
        size_t step = 0;
        // The small margin stops rounding in the running sum from adding an extra step at the
        // chord's end. stepBeats must be above zero or the loop won't finish.
        for (double b = 0.0; b < chord.beats - 1e-9; b += stepBeats, ++step) {
            const std::string_view s = steps[step % steps.size()];
            if (s == ".") continue;
            const int index = static_cast<int>(ParseNumber(s, s));
            const int n = static_cast<int>(tones.size());
            // Indexes past the last tone wrap round an octave higher. With tones 43, 50, 55, index
            // 4 gives 50 + 12 = 62.
            const double pitch = tones[static_cast<size_t>(index % n)] + 12 * (index / n);
            // Downbeats a little stronger than the steps between them.
            const double accent = step % 2 == 0 ? 1.0 : 0.85;
            Add({chord.beat + b, noteBeats, pitch, velocity * accent});
        }
    }
}

void Part::Strum(const std::vector<ChordSpan>& chords, const Voicing& voicing,
                 const std::vector<double>& offsets, double noteBeats, double velocity,
                 double spreadBeats) {
    for (const ChordSpan& chord : chords) {
        const std::vector<int> tones = voicing(chord.symbol);
        for (double offset : offsets) {
            // Offsets at or past the chord's end are dropped, so a strum doesn't spill into the
            // next chord.
            if (offset >= chord.beats - 1e-9) continue;
            for (size_t i = 0; i < tones.size(); ++i) {
                // Tones start one after another in voicing order: four tones spread by 0.06 put
                // the last 0.18 beats late.
                Add({chord.beat + offset + spreadBeats * static_cast<double>(i), noteBeats,
                     static_cast<double>(tones[i]), velocity});
            }
        }
    }
}

void Part::Sustain(const std::vector<ChordSpan>& chords, const Voicing& voicing, double velocity) {
    for (const ChordSpan& chord : chords) {
        for (int p : voicing(chord.symbol)) {
            Add({chord.beat, chord.beats, static_cast<double>(p), velocity});
        }
    }
}

void Part::Rhythm(double pitch, std::string_view pattern, double stepBeats, double startBeat,
                  double endBeat, double velocity) {
    if (pattern.empty()) return;
    size_t step = 0;
    for (double b = startBeat; b < endBeat - 1e-9; b += stepBeats, ++step) {
        // One character is one step, and anything but X, x and o is silent, spaces included. The
        // pattern counts from startBeat and runs on across bars, so its length sets where accents
        // fall.
        const char c = pattern[step % pattern.size()];
        const double level = c == 'X' ? 1.0 : c == 'x' ? 0.7 : c == 'o' ? 0.4 : 0.0;
        if (level > 0.0) Add({b, stepBeats, pitch, velocity * level});
    }
}

Part& Song::AddPart(std::unique_ptr<Instrument> instrument, Mix mix) {
    // Parts are held by pointer, so a returned reference stays valid while later calls grow the
    // list.
    parts_.push_back(std::make_unique<Part>(std::move(instrument), mix));
    return *parts_.back();
}

Signal Song::RenderLoop(int sampleRate, uint64_t seed) const {
    // Leaves room for notes at beat 0 that the random timing moves early; humanizeSeconds should
    // stay below it.
    const double preroll = 0.1;
    // Long enough for every reverb and note tail to die away before it wraps round.
    Signal loop = FoldToLoop(RenderRaw(sampleRate, seed, preroll, 8.0), preroll, Seconds());
    RemoveMean(loop);
    return loop;
}

Signal Song::RenderOnce(int sampleRate, uint64_t seed, double tailSeconds) const {
    const double preroll = 0.02;
    Signal raw = RenderRaw(sampleRate, seed, preroll, tailSeconds);
    // Cuts the lead-in off again so beat 0 lands at the start; whatever sounded before it is lost.
    const size_t skip = std::min(raw.Size(), static_cast<size_t>(raw.IndexOf(preroll)));
    raw.samples.erase(raw.samples.begin(), raw.samples.begin() + static_cast<long>(skip));
    return raw;
}

Signal Song::RenderRaw(int sampleRate, uint64_t seed, double preroll, double tail) const {
    const double secondsPerBeat = 60.0 / bpm_;
    const double length = preroll + Seconds() + tail;
    Signal dry(sampleRate, length), reverbSend(sampleRate, length), echoSend(sampleRate, length);

    for (size_t p = 0; p < parts_.size(); ++p) {
        const Part& part = *parts_[p];
        Signal voice(sampleRate, length);
        // Each part has its own generator, so adding notes to one leaves the others unchanged. The
        // seed depends on the part's position, so reordering parts does alter them.
        Rng rng(HashSeed(seed, p + 1));
        for (const ScoreNote& sn : part.notes()) {
            Note note;
            // Timing, velocity and seed are drawn in this order for each note, even when the
            // humanise amounts are zero. Changing the order changes every rendered song.
            note.start =
                preroll + sn.beat * secondsPerBeat + rng.Bipolar() * part.mix().humanizeSeconds;
            note.length = sn.beats * secondsPerBeat;
            note.pitch = sn.pitch;
            note.velocity = std::clamp(
                sn.velocity * (1.0 + rng.Bipolar() * part.mix().humanizeVelocity), 0.0, 1.0);
            note.seed = rng.NextU64();
            part.instrument().Play(note, voice);
        }
        dry.Mix(voice, part.mix().gain);
        // Sends are taken after the part's gain, so turning a part down lowers its reverb and echo
        // too. Gain 0.55 with reverb 0.3 sends 0.165.
        if (part.mix().reverb > 0.0) reverbSend.Mix(voice, part.mix().gain * part.mix().reverb);
        if (part.mix().echo > 0.0) echoSend.Mix(voice, part.mix().gain * part.mix().echo);
    }

    // The delay is set in beats, so echoes follow the tempo: 0.75 beats at 108 bpm is about 0.417
    // s.
    FeedbackDelay echo(sampleRate, room_.echoBeats * secondsPerBeat, room_.echoFeedback, 2800.0);
    Reverb reverb(sampleRate, room_.size, room_.damping, 0.025);
    OnePoleHighpass rumble;
    rumble.SetCutoff(30.0, sampleRate);
    for (size_t i = 0; i < dry.Size(); ++i) {
        // The effects carry state from sample to sample, so this must run once and in order. Echo
        // comes first because part of its output also feeds the reverb.
        const double e = echo.Process(echoSend.samples[i]);
        const double r = reverb.Process(reverbSend.samples[i] + 0.4 * e);
        dry.samples[i] =
            static_cast<float>(rumble.Process(dry.samples[i] + 0.6 * e + room_.reverbReturn * r));
    }
    return dry;
}

}  // namespace sfxgen
