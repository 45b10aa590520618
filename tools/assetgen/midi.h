// midi.h - a small Standard MIDI File writer and a note-text reader for the tunes and instrument
// effects that fluidsynth renders. One song is one type-0 file: a tempo, and parts that each own a
// channel with one General MIDI instrument for the whole song.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

constexpr int kDrumChannel = 9;  // General MIDI percussion; its keys pick the instrument

struct MidiNote {
    double beat = 0, beats = 1;  // start and length in beats
    int key = 60, velocity = 90;
};

struct MidiPart {
    int channel = 0;
    int program = 0;  // General MIDI program, 0-based; ignored on the drum channel
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    std::vector<MidiNote> notes;
};

struct MidiSong {
    double bpm = 120;
    double endBeat = 0;  // the file runs on to here (at least to the last note's end), leaving room for tails
    std::vector<MidiPart> parts;
    double seconds(double beat) const { return beat * 60.0 / bpm; }
};

/// Appends notes written as space-separated "pitch:beats" tokens, starting at `beat`; returns the
/// beat after the last one. A pitch is a note name with octave ("c5", "f#4", "bb3", middle C is c4),
/// a MIDI key number ("76", for the drum channel), several joined by '+' for a chord, or "r" for a
/// rest. "@80" after the length sets that token's velocity. Throws std::invalid_argument on bad text.
double appendNotes(MidiPart& part, std::string_view text, double beat, int velocity = 90);

/// The bytes of the song as a type-0 Standard MIDI File (480 ticks per beat).
std::vector<uint8_t> encodeMidi(const MidiSong& song);
bool writeMidi(const std::string& path, const MidiSong& song);

}  // namespace assetgen
