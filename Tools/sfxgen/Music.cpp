#include "Music.h"

#include "Instruments.h"
#include "Percussion.h"
#include "Sequencer.h"

namespace sfxgen {
namespace {

// Music is mono at 32 kHz: the instruments have little above 12 kHz, and it keeps the four
// loops at about 2 MB each.
constexpr int kMusicRate = 32000;

std::unique_ptr<Instrument> MakePizzStrings() {
    PluckParams p;
    p.decay = 0.7;
    p.brightness = 0.5;
    p.pickPosition = 0.2;
    p.letRing = false;
    p.releaseTime = 0.08;
    p.toneHz = 3500.0;
    return std::make_unique<Pluck>(p);
}

std::unique_ptr<Instrument> MakeSoftPad() {
    PadParams p;
    p.cutoff = 1100.0;
    p.envelope = {0.8, 1.5, 0.75, 1.2};
    return std::make_unique<Pad>(p);
}

/// Main menu: a sunny G major stroll. Flute tune over marimba rolls, pizzicato bass and a
/// soft pad; shaker, felt kick and wood block keep it moving.
Signal MainMenu() {
    Song song(108.0, 64.0, Room{0.8, 0.5, 1.0, 0.75, 0.28});
    const auto chords =
        ParseChords("G:4 D:4 Em:4 C:4 | G:4 C:4 D:4 D:4 | Em:4 C:4 G:4 D:4 | C:4 D:4 G:4 G:2 D:2");

    auto& flute = song.AddPart(MakeFlute(), {0.55, 0.3, 0.15});
    flute.Melody(
        "D5:1.5 B4:0.5 G4:1 B4:1 | A4:1.5 F#4:0.5 D4:1 A4:1 | G4:0.5 A4:0.5 B4:1 E5:1 D5:1 | "
        "C5:1 B4:0.5 A4:0.5 G4:2 | D5:1.5 B4:0.5 G5:1 F#5:0.5 E5:0.5 | E5:1.5 C5:0.5 G4:1 E5:1 | "
        "D5:1 C5:0.5 B4:0.5 A4:1 F#4:1 | A4:3 r:1 | G5:1.5 F#5:0.5 E5:1 B4:1 | "
        "C5:0.5 D5:0.5 E5:1 G5:1 E5:1 | D5:1.5 E5:0.5 D5:1 B4:1 | A4:1 B4:0.5 C5:0.5 D5:2 | "
        "E5:1.5 D5:0.5 C5:1 E5:1 | F#5:1 E5:0.5 D5:0.5 A5:2 | G5:1.5 D5:0.5 B4:1 D5:1 | G4:2 r:2",
        0.0, 0.75);
    // The glockenspiel doubles the last phrase an octave up, a little sparkle before the loop.
    auto& glock = song.AddPart(MakeGlockenspiel(), {0.14, 0.35, 0.2});
    glock.Melody("E6:1.5 D6:0.5 C6:1 E6:1 | F#6:1 E6:0.5 D6:0.5 A6:2 | G6:1.5 D6:0.5 B5:1 D6:1",
                 48.0, 0.6);

    auto& marimba = song.AddPart(MakeMarimba(), {0.35, 0.2});
    marimba.Arpeggio(chords, OpenVoicing(3, 6), "0 1 2 3 4 3 2 1", 0.5, 0.5, 0.5);
    auto& harp = song.AddPart(MakeHarp(), {0.6, 0.35});
    // The harp joins in the second half with a rolled chord on each bar.
    harp.Strum(ParseChords("Em:4 C:4 G:4 D:4 C:4 D:4 G:4 G:4", 32.0), OpenVoicing(4, 4), {0.0}, 2.0,
               0.5, 0.06);
    auto& bass = song.AddPart(MakePizzBass(), {0.65, 0.06});
    bass.Arpeggio(chords, BassVoicing(2), "0 . . 1 0 . 1 .", 0.5, 0.45, 0.75);
    auto& pad = song.AddPart(MakeSoftPad(), {0.28, 0.45});
    pad.Sustain(chords, ClosedVoicing(55, 4), 0.4);

    auto& shaker = song.AddPart(MakeShaker(), {0.2, 0.1, 0.0, 0.008});
    shaker.Rhythm(0, "ox", 0.5, 0.0, 64.0, 0.5);
    auto& kick = song.AddPart(MakeSoftKick(), {0.35, 0.0});
    kick.Rhythm(0, "x.o.", 1.0, 0.0, 64.0, 0.6);
    auto& block = song.AddPart(MakeWoodBlock(), {0.3, 0.2});
    block.Rhythm(81, ".......o.......x", 0.5, 0.0, 64.0, 0.6);
    return song.RenderLoop(kMusicRate, 1001);
}

/// Level select: a whimsical F major waltz. Clarinet tune, oom-pah-pah of pizzicato bass and
/// strings, a glockenspiel echo in the middle section.
Signal LevelSelect() {
    Song song(144.0, 72.0, Room{0.75, 0.5, 1.0, 1.0, 0.25});
    const auto chords = ParseChords(
        "F:3 F:3 C7:3 C7:3 C7:3 C7:3 F:3 F:3 | F:3 F7:3 Bb:3 Gm:3 F:3 C7:3 F:3 F:3 | "
        "Dm:3 Dm:3 Gm:3 Gm:3 C7:3 C7:3 F:3 C7:3");

    auto& clarinet = song.AddPart(MakeClarinet(), {1.0, 0.3, 0.1});
    const char* tune =
        "C5:2 A4:1 | F5:2 C5:1 | E5:1 D5:1 C5:1 | G4:3 | Bb4:2 G4:1 | E5:2 D5:1 | C5:1 A4:1 F4:1 | "
        "A4:3 | C5:2 A4:1 | Eb5:2 C5:1 | D5:1 F5:1 D5:1 | Bb4:3 | A4:1 C5:1 F5:1 | E5:1 G5:1 E5:1 "
        "| "
        "F5:3 | F5:2 r:1 | D5:1 E5:1 F5:1 | A5:2 F5:1 | G5:1 F5:1 E5:1 | D5:3 | C5:1 D5:1 E5:1 | "
        "G5:2 E5:1 | F5:2 A4:1 | C5:1 D5:1 E5:1";
    clarinet.Melody(tune, 0.0, 0.7);
    auto& glock = song.AddPart(MakeGlockenspiel(), {0.13, 0.35, 0.25});
    glock.Melody(
        "D6:1 E6:1 F6:1 | A6:2 F6:1 | G6:1 F6:1 E6:1 | D6:3 | C6:1 D6:1 E6:1 | "
        "G6:2 E6:1 | F6:2 A5:1 | C6:1 D6:1 E6:1",
        48.0, 0.55);

    auto& bass = song.AddPart(MakePizzBass(), {0.65, 0.05});
    bass.Arpeggio(chords, BassVoicing(2), "0 . .", 1.0, 0.9, 0.8);
    auto& strings = song.AddPart(MakePizzStrings(), {1.2, 0.2});
    strings.Strum(chords, ClosedVoicing(60, 3), {1.0, 2.0}, 0.45, 0.5, 0.01);
    auto& pad = song.AddPart(MakeSoftPad(), {0.25, 0.45});
    pad.Sustain(chords, ClosedVoicing(53, 3), 0.35);

    auto& shaker = song.AddPart(MakeShaker(), {0.25, 0.1, 0.0, 0.008});
    shaker.Rhythm(0, ".oo", 1.0, 0.0, 72.0, 0.6);
    auto& cymbal = song.AddPart(MakeFingerCymbal(), {0.1, 0.4});
    cymbal.Rhythm(91, "x", 24.0, 0.0, 72.0, 0.5);
    return song.RenderLoop(kMusicRate, 1002);
}

/// In-level loop: an easy-going D major tune that stays out of the way. Fingerpicked guitar,
/// kalimba phrases answered by the flute in the second half, soft snaps on the off-beats.
Signal LevelBgm() {
    Song song(104.0, 64.0, Room{0.78, 0.5, 1.0, 0.75, 0.3});
    const auto chords =
        ParseChords("D:4 G:4 D:4 A:4 | Bm:4 G:4 Em:4 A:4 | D:4 G:4 D:4 Bm:4 | G:4 A:4 D:4 A:4");

    auto& kalimba = song.AddPart(MakeKalimba(), {0.55, 0.25, 0.2});
    kalimba.Melody(
        "F#5:0.5 A5:0.5 r:0.5 F#5:0.5 E5:1 D5:1 | B4:1 D5:1 r:2 | "
        "F#5:0.5 A5:0.5 r:0.5 B5:0.5 A5:1 F#5:1 | E5:2 r:2 | "
        "D5:0.5 F#5:0.5 r:0.5 D5:0.5 C#5:1 B4:1 | D5:1 B4:1 G4:2 | "
        "E5:0.5 G5:0.5 r:0.5 B5:0.5 A5:1 G5:1 | E5:1 C#5:1 A4:2",
        0.0, 0.75);
    // Under the flute, the kalimba only sprinkles chord tones.
    kalimba.Arpeggio(ParseChords("D:4 G:4 D:4 Bm:4 G:4 A:4 D:4 A:4", 32.0), OpenVoicing(4, 6),
                     "5 . . 3 . . 4 .", 0.5, 0.5, 0.35);
    auto& flute = song.AddPart(MakeFlute(), {0.4, 0.3, 0.15});
    flute.Melody(
        "A4:1 D5:1 F#5:1.5 E5:0.5 | D5:1 B4:1 G4:2 | A4:1 D5:1 F#5:1 A5:1 | F#5:3 r:1 | "
        "G5:1.5 F#5:0.5 E5:1 D5:1 | C#5:1 E5:1 A5:2 | F#5:1.5 E5:0.5 D5:2 | E5:2 r:2",
        32.0, 0.7);

    auto& guitar = song.AddPart(MakeNylonGuitar(), {1.1, 0.2});
    guitar.Arpeggio(chords, OpenVoicing(3, 6), "0 3 2 4 1 3 2 5", 0.5, 0.9, 0.5);
    auto& bass = song.AddPart(MakePizzBass(), {0.6, 0.05});
    bass.Arpeggio(chords, BassVoicing(2), "0 . . . 1 . . .", 0.5, 1.6, 0.75);
    auto& pad = song.AddPart(MakeSoftPad(), {0.28, 0.45});
    pad.Sustain(chords, ClosedVoicing(57, 4), 0.35);

    auto& shaker = song.AddPart(MakeShaker(), {0.18, 0.1, 0.0, 0.008});
    shaker.Rhythm(0, "ox", 0.5, 0.0, 64.0, 0.5);
    auto& snap = song.AddPart(MakeBrushSnap(), {0.3, 0.2});
    snap.Rhythm(0, ".x.x", 1.0, 0.0, 64.0, 0.4);
    auto& kick = song.AddPart(MakeSoftKick(), {0.3, 0.0});
    kick.Rhythm(0, "x.o.", 1.0, 0.0, 64.0, 0.55);
    return song.RenderLoop(kMusicRate, 1003);
}

/// Story music: a tender C major music-box tune over harp rolls and a pad, with a flute
/// counter-line in the second half. No drums, only a whisper of shaker.
Signal PlotBgm() {
    Song song(84.0, 48.0, Room{0.85, 0.45, 1.1, 0.75, 0.3});
    const auto chords = ParseChords("C:4 Am:4 F:4 G:4 | C:4 Em:4 F:4 G:4 | Am:4 F:4 C:4 G:4");

    auto& box = song.AddPart(MakeMusicBox(), {0.5, 0.35, 0.2});
    box.Melody(
        "E5:1 G5:1 C6:1 B5:0.5 G5:0.5 | A5:2 E5:1 C5:1 | F5:1 A5:1 C6:1 A5:0.5 F5:0.5 | G5:2 D5:2 "
        "| "
        "E5:1 G5:1 C6:1 D6:0.5 E6:0.5 | B5:2 G5:1 E5:1 | A5:1 G5:0.5 F5:0.5 E5:1 F5:1 | D5:3 r:1 | "
        "C6:1 B5:0.5 A5:0.5 E5:1 A5:1 | A5:1 G5:0.5 F5:0.5 C5:2 | E5:1 G5:1 F5:1 E5:1 | "
        "D5:2 B4:1 r:1",
        0.0, 0.7);
    auto& flute = song.AddPart(MakeFlute(), {0.22, 0.4, 0.1});
    flute.Melody(
        "G4:4 | B4:4 | A4:2 C5:2 | B4:2 D5:2 | C5:2 E5:2 | F5:2 C5:2 | E5:2 G4:2 | D5:2 B4:2", 16.0,
        0.55);

    auto& harp = song.AddPart(MakeHarp(), {1.2, 0.3});
    harp.Arpeggio(chords, OpenVoicing(3, 6), "0 1 2 3 4 3 2 1", 0.5, 0.5, 0.45);
    auto& bass = song.AddPart(MakePizzBass(), {0.55, 0.1});
    bass.Arpeggio(chords, BassVoicing(2), "0 . . . 1 . . .", 0.5, 1.8, 0.6);
    auto& pad = song.AddPart(MakeSoftPad(), {0.3, 0.5});
    pad.Sustain(chords, ClosedVoicing(55, 4), 0.4);

    auto& shaker = song.AddPart(MakeShaker(), {0.12, 0.15, 0.0, 0.008});
    shaker.Rhythm(0, "ox", 0.5, 16.0, 48.0, 0.45);
    auto& cymbal = song.AddPart(MakeFingerCymbal(), {0.08, 0.45});
    cymbal.Rhythm(93, "x", 16.0, 0.0, 48.0, 0.45);
    return song.RenderLoop(kMusicRate, 1004);
}

}  // namespace

std::vector<Asset> MusicAssets() {
    auto track = [](std::string name, std::string description, std::function<Signal()> render) {
        return Asset{"Music/" + name + ".wav", std::move(description), ClipKind::Loop, -6.0,
                     std::move(render)};
    };
    std::vector<Asset> a;
    a.push_back(track("MainMenu", "main menu: sunny G major stroll, flute and marimba", MainMenu));
    a.push_back(
        track("LevelSelect", "level select: whimsical F major waltz, clarinet", LevelSelect));
    a.push_back(track("Level_Bgm", "level play: easy D major, kalimba, guitar, flute", LevelBgm));
    a.push_back(track("PlotBgm", "story and HUD: tender C major music box and harp", PlotBgm));
    return a;
}

}  // namespace sfxgen
