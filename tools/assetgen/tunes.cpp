// tunes.cpp - see tunes.h. The morning tune is 32 bars of 4/4 in C major, AABA: a flute sings the A
// phrases over marimba or piano broken chords, soft strings and a walking bass; the bridge moves to
// the celesta over F and Dm; a shaker and a soft kick keep time. The last bar turns round on G7 so
// that the loop's end leads back into its first bar.
#include "tunes.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

struct Chord {
    int root;                // bass note
    std::vector<int> tones;  // close triad around middle C
};

const std::map<std::string, Chord>& chords() {
    static const std::map<std::string, Chord> table = {
        {"C", {36, {60, 64, 67}}}, {"Am", {45, {57, 60, 64}}}, {"F", {41, {57, 60, 65}}},
        {"G", {43, {59, 62, 67}}}, {"G7", {43, {59, 65, 67}}}, {"Dm", {38, {57, 62, 65}}},
    };
    return table;
}

// One 8-bar section: its melody, the chord of each half bar, and who plays.
struct Section {
    const char* melody;
    const char* halfBars;  // the chord of each half bar, space-separated
    int lead;              // channel of the melody: kFlute or kCelesta
    int doubling;          // a second, quieter voice of the melody, or -1
    int doublingVelocity;
    int broken;  // channel of the broken chords: kMarimba or kPiano
    bool kick;
};

std::vector<std::string> splitWords(const char* text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

enum Channel { kFlute, kCelesta, kGlockenspiel, kMarimba, kPiano, kStrings, kBass, kXylophone };

const char* const kPhraseA1 =
    "c5:1 e5:1 g5:1 e5:1 a5:1.5 g5:.5 e5:2 f5:1 a5:1 c6:1 a5:1 g5:3 r:1 "
    "e5:1 g5:1 c6:1.5 b5:.5 a5:1 g5:1 e5:2 f5:1 e5:1 d5:1 e5:1 d5:3 r:1";
const char* const kPhraseA2 =
    "c5:1 e5:1 g5:1 e5:1 a5:1.5 g5:.5 e5:2 f5:1 a5:1 c6:1 a5:1 g5:3 r:1 "
    "e5:1 g5:1 c6:1.5 b5:.5 a5:1 g5:1 e5:2 f5:1 a5:1 g5:1 b4:1 c5:3 r:1";
const char* const kPhraseB =
    "a5:1.5 g5:.5 f5:1 a5:1 g5:1.5 f5:.5 e5:1 g5:1 f5:1 e5:1 d5:1 f5:1 e5:2 d5:2 "
    "a5:1 c6:1 a5:1 f5:1 g5:1 e5:1 c5:2 d5:1 f5:1 a5:1 f5:1 g5:1 f5:1 e5:1 d5:1";
const char* const kPhraseA3 =
    "c5:1 e5:1 g5:1 e5:1 a5:1.5 g5:.5 e5:2 f5:1 a5:1 c6:1 a5:1 g5:3 r:1 "
    "e5:1 g5:1 c6:1.5 b5:.5 a5:1 g5:1 e5:2 f5:1 a5:1 g5:1 b4:1 c5:2 g4:1 b4:1";

MidiSong morning(double* loopBeat) {
    const Section form[] = {
        {kPhraseA1, "C C Am Am F F G G C C Am Am Dm Dm G G", kFlute, -1, 0, kMarimba, false},
        {kPhraseA2, "C C Am Am F F G G C C Am Am F G C C", kFlute, kGlockenspiel, 76, kPiano, true},
        {kPhraseB, "F F C C Dm Dm G G F F C C Dm Dm G7 G7", kCelesta, -1, 0, kMarimba, false},
        {kPhraseA3, "C C Am Am F F G G C C Am Am F G C G7", kFlute, kXylophone, 110, kMarimba, true},
    };
    MidiSong song;
    song.bpm = 96;
    // channel, program, volume, pan, reverb, chorus
    song.parts = {{kFlute, 73, 100, 64, 50, 10},  {kCelesta, 8, 127, 64, 55, 0},    {kGlockenspiel, 9, 100, 80, 55, 0},
                  {kMarimba, 12, 100, 44, 40, 0}, {kPiano, 0, 96, 44, 40, 0},       {kStrings, 48, 52, 84, 60, 20},
                  {kBass, 32, 92, 64, 20, 0},     {kXylophone, 13, 127, 80, 50, 0}, {kDrumChannel, 0, 100, 64, 30, 0}};
    auto part = [&](int channel) -> MidiPart& {
        for (MidiPart& p : song.parts)
            if (p.channel == channel) return p;
        throw std::logic_error("no such part");
    };
    double start = 0;
    for (const Section& s : form) {
        const size_t before = part(s.lead).notes.size();
        const double phraseEnd = appendNotes(part(s.lead), s.melody, start, 84);
        if (phraseEnd != start + 2.0 * static_cast<double>(splitWords(s.halfBars).size()))
            throw std::logic_error("a phrase of the morning tune does not fill its bars");
        // Slightly detached, as a flute breathes.
        for (size_t i = before; i < part(s.lead).notes.size(); ++i) part(s.lead).notes[i].beats *= 0.92;
        if (s.doubling >= 0) appendNotes(part(s.doubling), s.melody, start, s.doublingVelocity);
        const std::vector<std::string> halfBars = splitWords(s.halfBars);
        for (size_t h = 0; h < halfBars.size(); ++h) {
            const Chord& c = chords().at(halfBars[h]);
            const double at = start + 2.0 * static_cast<double>(h);
            const int broken[] = {c.tones[0], c.tones[1], c.tones[2], c.tones[1]};
            for (int i = 0; i < 4; ++i)
                part(s.broken).notes.push_back({at + 0.5 * i, 0.5, broken[i], i == 0 ? 70 : 56});
            for (int t : c.tones) part(kStrings).notes.push_back({at, 2.0, t - 12, 60});
            part(kBass).notes.push_back({at, 1.4, c.root, 80});
            part(kBass).notes.push_back({at + 1.5, 0.45, c.root + 7, 64});
            for (int e = 0; e < 4; ++e) part(kDrumChannel).notes.push_back({at + 0.5 * e, 0.25, 82, e % 2 ? 34 : 52});
            if (s.kick && h % 2 == 0) {
                part(kDrumChannel).notes.push_back({at, 0.5, 36, 52});
                part(kDrumChannel).notes.push_back({at + 2, 0.5, 36, 40});
            }
        }
        part(kDrumChannel).notes.push_back({start, 2, 81, 44});  // a triangle opens each section
        start += 2.0 * static_cast<double>(halfBars.size());
    }
    if (loopBeat) *loopBeat = start;
    song.endBeat = start + 6;  // room for the last notes' release and the reverb
    return song;
}

MidiSong title() {
    MidiSong song;
    song.bpm = 132;
    song.parts = {{0, 9, 96, 70, 50, 0},   {1, 12, 100, 58, 40, 0}, {2, 73, 90, 64, 50, 0},
                  {3, 48, 70, 64, 60, 20}, {4, 45, 90, 64, 30, 0},  {kDrumChannel, 0, 80, 64, 40, 0}};
    const char* const run = "g4:.5 c5:.5 e5:.5 g5:.5 e5:.5 g5:.5 c6:2";
    appendNotes(song.parts[0], run, 0, 90);
    appendNotes(song.parts[1], run, 0, 96);
    appendNotes(song.parts[2], "r:3 c6:2", 0, 80);
    appendNotes(song.parts[3], "r:3 c4+e4+g4+c5:2", 0, 70);
    appendNotes(song.parts[4], "c3:1 g3:1 e3:1 c3:2", 0, 96);
    appendNotes(song.parts[5], "82:.5 82:.5 82:.5 82:.5 82:.5 82:.5 81:2", 0, 60);
    song.endBeat = 9;
    return song;
}

// Applause and a children's choir "aah" rising to a major chord; the shouted words are laid on top
// from the voice.
MidiSong cheer() {
    MidiSong song;
    song.bpm = 60;
    song.parts = {{0, 126, 64, 40, 30, 0}, {1, 126, 64, 88, 30, 0}, {2, 52, 84, 64, 60, 30}, {3, 53, 70, 64, 60, 30}};
    appendNotes(song.parts[0], "64:2.6@120", 0);
    appendNotes(song.parts[1], "r:.15 69:2.45@110", 0);
    appendNotes(song.parts[2], "c5+e5+g5:.5@80 e5+g5+c6:1.6@96", 0.1);
    appendNotes(song.parts[3], "r:.3 g5+c6+e6:1.6@80", 0.1);
    song.endBeat = 3.4;
    return song;
}

}  // namespace

MidiSong tune(const std::string& name, double* loopBeat) {
    if (loopBeat) *loopBeat = 0;
    if (name == "morning") return morning(loopBeat);
    if (name == "title") return title();
    if (name == "cheer") return cheer();
    throw std::invalid_argument("no tune " + name);
}

}  // namespace assetgen
