// tunes.h - the songs written out as MIDI for fluidsynth: the background tune, the title jingle and
// the instrument layer of the cheer, each a table of phrases and chords.
#pragma once
#include <string>

#include "midi.h"

namespace assetgen {

/// The song named `name` ("morning", "title" or "cheer"); throws std::invalid_argument otherwise.
/// For a looping tune, `loopBeat` is where its loop ends (the song runs on past it only with tails).
MidiSong tune(const std::string& name, double* loopBeat = nullptr);

}  // namespace assetgen
