// sound.cpp - see sound.h. Every sound goes through the same end: a float PCM stream, normalised to
// the entry's loudness under one peak ceiling, written as 16-bit WAV and encoded by lame.
#include "sound.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "midi.h"
#include "pcm.h"
#include "spawn.h"
#include "tunes.h"

namespace assetgen {
namespace {

const char* const kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
// Below the encoder's overshoot: lame's filtering lifts peaks by a fraction of a dB.
constexpr double kCeilingDb = -2.0;

// Intermediate files of one sound, removed when it is done.
struct Scratch {
    std::string base;
    std::vector<std::string> files;
    std::string operator()(const std::string& suffix) {
        files.push_back(base + suffix);
        return files.back();
    }
    ~Scratch() {
        std::error_code ec;
        for (const auto& f : files) std::filesystem::remove(f, ec);
    }
};

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

std::vector<std::string> rawFloatOut(const std::string& path, int channels) {
    return {"-r", std::to_string(kSampleRate),
            "-c", std::to_string(channels),
            "-e", "floating-point",
            "-b", "32",
            "-t", "raw",
            path};
}

bool renderMidi(const MidiSong& song, Scratch& tmp, Pcm* out) {
    const std::string mid = tmp(".mid"), raw = tmp("_midi.f32");
    return writeMidi(mid, song) &&
           runTool({"fluidsynth", "-q", "-n", "-i", "-F", raw, "-T", "raw", "-O", "float", "-r",
                    std::to_string(kSampleRate), "-g", "0.5", kSoundFont, mid}) &&
           readRawFloat(raw, 2, out);
}

// Festival's HTS voice, a little slower than its natural rate; sox lifts the pitch a touch,
// trims the boom below the voice, adds presence and a small room.
bool speak(const std::string& text, double rate, int cents, Scratch& tmp, Pcm* out) {
    const std::string txt = tmp(".txt"), spoken = tmp("_spoken.wav"), raw = tmp("_voice.f32");
    std::ofstream(txt) << text << '\n';
    const std::string params =
        "(set! hts_engine_params (append hts_engine_params '((\"-r\" " + std::to_string(rate) + "))))";
    if (!runTool({"text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval", params, txt, "-o", spoken}))
        return false;
    std::vector<std::string> argv = {"sox", "-R", spoken};
    for (auto& a : rawFloatOut(raw, 1)) argv.push_back(a);
    // Festival leaves a quarter second of silence around the words; a breath of it is kept.
    const std::string chain = "silence 1 0.01 -55d reverse silence 1 0.01 -60d reverse highpass 90 pitch " +
                              std::to_string(cents) +
                              " equalizer 300 1q -2 equalizer 3000 1.2q 2.5"
                              " compand 0.01,0.25 -60,-60,-30,-22,0,-10 0 -60 0.01 reverb 12 50 20 pad 0.05 0.25";
    for (auto& w : words(chain)) argv.push_back(w);
    return runTool(argv) && readRawFloat(raw, 1, out);
}

bool soxSynth(const nlohmann::json& args, int channels, Scratch& tmp, Pcm* out) {
    const std::string raw = tmp("_noise.f32");
    std::vector<std::string> argv = {"sox", "-R", "-n"};
    for (auto& a : rawFloatOut(raw, channels)) argv.push_back(a);
    for (const auto& a : args) argv.push_back(a.get<std::string>());
    return runTool(argv) && readRawFloat(raw, channels, out);
}

// A short phrase from the manifest: {"bpm": 120, "parts": [{"program": 13, "notes": "c6:.5"}, ...]};
// a part with "drums" plays on the percussion channel.
MidiSong phrase(const nlohmann::json& e) {
    MidiSong song;
    song.bpm = e.value("bpm", 120.0);
    int channel = 0;
    for (const auto& p : e.at("parts")) {
        MidiPart part;
        part.channel = p.value("drums", false) ? kDrumChannel : channel++;
        part.program = p.value("program", 0);
        part.volume = p.value("volume", 110);
        part.reverb = p.value("reverb", 30);
        appendNotes(part, p.at("notes").get<std::string>(), 0, p.value("velocity", 100));
        song.parts.push_back(std::move(part));
    }
    song.endBeat = 0;
    for (const auto& p : song.parts)
        for (const auto& n : p.notes) song.endBeat = std::max(song.endBeat, n.beat + n.beats);
    song.endBeat += 2.0 * song.bpm / 60.0;  // two seconds to ring out; trimmed afterwards
    return song;
}

void toMono(Pcm& pcm) {
    if (pcm.channels == 1) return;
    const auto ch = static_cast<size_t>(pcm.channels);
    std::vector<float> mono(pcm.frames());
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (size_t c = 0; c < ch; ++c) sum += pcm.samples[i * ch + c];
        mono[i] = sum / static_cast<float>(ch);
    }
    pcm.samples = std::move(mono);
    pcm.channels = 1;
}

// Mixes `layer` into `pcm` (same channel count) at `gain`, starting at `atSeconds`.
void mixIn(Pcm& pcm, const Pcm& layer, float gain, double atSeconds) {
    const auto ch = static_cast<size_t>(pcm.channels);
    const size_t at = static_cast<size_t>(atSeconds * kSampleRate) * ch;
    if (pcm.samples.size() < at + layer.samples.size()) pcm.samples.resize(at + layer.samples.size(), 0.0f);
    for (size_t i = 0; i < layer.samples.size(); ++i) pcm.samples[at + i] += gain * layer.samples[i];
}

Pcm spread(const Pcm& mono) {
    Pcm st;
    st.channels = 2;
    st.samples.resize(mono.samples.size() * 2);
    for (size_t i = 0; i < mono.samples.size(); ++i) st.samples[2 * i] = st.samples[2 * i + 1] = mono.samples[i];
    return st;
}

// A cheer: applause and a choir from the soundfont, the words shouted by a few children (the voice
// at three pitches, a little apart), and a crowd-like murmur of fluttering band-passed noise.
bool cheer(const nlohmann::json& e, Scratch& tmp, Pcm* out) {
    if (!renderMidi(tune("cheer"), tmp, out)) return false;
    Pcm shout;
    if (!speak(e.at("text").get<std::string>(), 1.15, 0, tmp, &shout)) return false;
    const std::string spoken = tmp("_words.wav");
    if (!writeWav16(spoken, shout)) return false;
    const struct {
        int cents;
        double at;
        float gain;
    } kids[] = {{550, 0.05, 1.6f}, {750, 0.14, 1.2f}, {400, 0.22, 1.1f}};
    for (const auto& kid : kids) {
        const std::string raw = tmp("_kid" + std::to_string(kid.cents) + ".f32");
        std::vector<std::string> argv = {"sox", "-R", spoken};
        for (auto& a : rawFloatOut(raw, 1)) argv.push_back(a);
        argv.insert(argv.end(), {"pitch", std::to_string(kid.cents), "tempo", "1.1"});
        Pcm voice;
        if (!runTool(argv) || !readRawFloat(raw, 1, &voice)) return false;
        mixIn(*out, spread(voice), kid.gain, kid.at);
    }
    Pcm crowd;
    if (!soxSynth(e.at("crowd"), 2, tmp, &crowd)) return false;
    mixIn(*out, crowd, 1.0f, 0.0);
    return true;
}

// A looping noise is rendered past its loop length; the extra is crossfaded into its start.
bool loopNoise(const nlohmann::json& e, Pcm* pcm) {
    if (e.contains("loop_s")) crossfadeLoop(*pcm, static_cast<size_t>(e.at("loop_s").get<double>() * kSampleRate));
    return true;
}

bool render(const nlohmann::json& e, Scratch& tmp, Pcm* pcm) {
    const std::string kind = e.at("kind").get<std::string>();
    if (kind == "voice")
        return speak(e.at("text").get<std::string>(), e.value("rate", 0.65), e.value("cents", 100), tmp, pcm);
    if (kind == "cheer") {
        if (!cheer(e, tmp, pcm)) return false;
        trimTail(*pcm, 40, e.value("max_s", 10.0));
        return true;
    }
    if (kind == "music") {
        double loopBeat = 0;
        const MidiSong song = tune(e.at("tune").get<std::string>(), &loopBeat);
        if (!renderMidi(song, tmp, pcm)) return false;
        wrapTail(*pcm, static_cast<size_t>(song.seconds(loopBeat) * kSampleRate + 0.5));
        return true;
    }
    if (kind == "jingle" || kind == "instrument") {
        if (!renderMidi(kind == "jingle" ? tune(e.at("tune").get<std::string>()) : phrase(e), tmp, pcm)) return false;
        if (kind == "instrument") toMono(*pcm);
        trimTail(*pcm, 40, e.value("max_s", 10.0));
        return true;
    }
    if (kind == "noise") {
        // "sox" is one synth chain, or a list of chains (layers) mixed together.
        const nlohmann::json& chains = e.at("sox");
        if (!chains.at(0).is_array()) return soxSynth(chains, 1, tmp, pcm) && loopNoise(e, pcm);
        for (const auto& chain : chains) {
            Pcm layer;
            if (!soxSynth(chain, 1, tmp, &layer)) return false;
            mixIn(*pcm, layer, 1.0f, 0.0);
        }
        return loopNoise(e, pcm);
    }
    throw std::invalid_argument("unknown sound kind " + kind);
}

}  // namespace

bool makeSound(const nlohmann::json& e, const std::string& outDir, const std::string& tmpDir) {
    const std::string name = e.at("name").get<std::string>();
    const std::string out = outDir + "/" + name;
    Scratch tmp{tmpDir + "/" + std::to_string(std::hash<std::string>{}(name)), {}};
    Pcm pcm;
    bool ok = render(e, tmp, &pcm);
    if (ok) {
        const double target = e.at("loudness").get<double>();
        normalise(pcm, target, kCeilingDb);
        // A sound too peaky to reach its loudness under the ceiling needs a different recipe.
        const double reached = gatedRmsDb(pcm);
        if (std::fabs(reached - target) > 0.5)
            std::fprintf(stderr, "assetgen: %s reaches %.1f dB, not %.1f, under the peak ceiling\n", name.c_str(),
                         reached, target);
        const std::string wav = tmp(".wav");
        ok = std::fabs(reached - target) <= 0.5 && writeWav16(wav, pcm) &&
             runTool({"lame", "--quiet", "-b", pcm.channels == 1 ? "96" : "128", "--add-id3v2", "--tt",
                      name.substr(0, name.size() - 4), wav, out});
    }
    std::error_code ec;
    if (!ok) std::filesystem::remove(out, ec);
    return ok;
}

}  // namespace assetgen
