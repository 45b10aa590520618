// sound.cpp - see sound.h. Music and jingles are written as 16-bit mono PCM here: each note has its
// own attack and release down to silence, so the tune starts and ends on zero and loops without a click.
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "spawn.h"

namespace assetgen {
namespace {

// Makes one sound by routing the entry on its kind: speech and effects come from external tools,
// while tunes are summed note by note into a float buffer and saved by writeWav. Each route must
// leave its result in the same intermediate WAV, which encode then turns into the MP3. A failed
// step skips the ones after it, and the clean-up at the end runs either way.
constexpr int kRate = 44100;

bool writeWav(const std::string& path, const std::vector<float>& s) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
    u32(36 + bytes);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    // Bytes per second: 44100 samples of 2 bytes each, 88200.
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float v : s) {
        // Clamping comes first so the rounded value, at most 32000 either way, fits in 16 bits.
        const auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f));
        u16(static_cast<uint16_t>(q));
    }
    return static_cast<bool>(f);
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
double midiHz(double m) {
    return 440.0 * std::pow(2.0, (m - 69.0) / 12.0);
}

// A soft bell-like note: sine with two quiet harmonics, fast attack, exponential decay, and a
// short linear release to exactly zero at the end of its slot.
void addNote(std::vector<float>& buf, size_t at, size_t len, double midi, float gain) {
    const double hz = midiHz(midi);
    // In samples: 441 for the 10 ms attack and 1764 for the 40 ms release.
    const size_t attack = kRate / 100, release = kRate / 25;
    for (size_t i = 0; i < len && at + i < buf.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = std::exp(-3.0 * t);
        if (i < attack) env *= static_cast<double>(i) / attack;
        if (i + release > len) env *= static_cast<double>(len - i) / release;
        const double w = 2 * M_PI * hz * t;
        // Adds to what is there, so the melody and the bass can share one buffer.
        buf[at + i] += gain * static_cast<float>(env * (std::sin(w) + 0.3 * std::sin(2 * w) + 0.1 * std::sin(3 * w)));
    }
}

bool encode(const std::string& wav, const std::string& mp3, const std::string& title) {
    return runTool({"lame", "--quiet", "-b", "96", "--add-id3v2", "--tt", title, wav, mp3});
}

}  // namespace

bool makeSound(const nlohmann::json& e, const std::string& outDir, const std::string& tmpDir) {
    const std::string name = e.at("name").get<std::string>();
    const std::string kind = e.at("kind").get<std::string>();
    const std::string out = outDir + "/" + name;
    // Hashing the name gives each sound its own intermediate files, since several are made at once
    // in the same folder.
    const std::string base = tmpDir + "/" + std::to_string(std::hash<std::string>{}(name));
    const std::string raw = base + "_raw.wav", wav = base + ".wav", noise = base + "_noise.wav";
    bool ok = false;
    if (kind == "voice" || kind == "cheer") {
        ok = runTool({"espeak-ng", "-v", e.value("voice", "en-us"), "-s", std::to_string(e.value("speed", 150)), "-p",
                      std::to_string(e.value("pitch", 50)), "-w", raw, e.at("text").get<std::string>()});
        if (ok && kind == "voice") {
            ok = runTool({"sox", raw, "-r", "44100", "-c", "1", wav, "norm", "-1", "pad", "0.05", "0.15"});
        } else if (ok) {
            // A cheer: the shouted words over a crowd-like burst of filtered, fluttering noise.
            ok = runTool({"sox", raw, "-r", "44100", "-c", "1", base + "_v.wav", "pad", "0.1", "0.4"}) &&
                 runTool({"sox",  "-n",        "-r",      "44100", "-c",  "1",        noise,  "synth",
                          "2.2",  "pinknoise", "tremolo", "11",    "60",  "bandpass", "1800", "1500",
                          "fade", "0.2",       "2.2",     "0.8",   "vol", "0.35"}) &&
                 runTool({"sox", "-m", base + "_v.wav", noise, wav, "norm", "-1"});
        }
    } else if (kind == "effect") {
        std::vector<std::string> argv = {"sox", "-n", "-r", "44100", "-c", "1", wav};
        // The entry's arguments follow the output file, where sox expects effects; the final norm
        // then sets the peak to -3 dB.
        for (const auto& a : e.at("sox")) argv.push_back(a.get<std::string>());
        argv.insert(argv.end(), {"norm", "-3"});
        ok = runTool(argv);
    } else if (kind == "music" || kind == "jingle") {
        const double noteLen = e.at("note").get<double>();
        const auto notes = e.at("notes").get<std::vector<int>>();
        const auto slot = static_cast<size_t>(noteLen * kRate);
        // A jingle's last note rings for four slots, hence three extra: 4 notes of 11025 samples
        // need 7 slots, 77175 samples.
        std::vector<float> buf(slot * notes.size() + (kind == "jingle" ? slot * 3 : 0), 0.0f);
        for (size_t i = 0; i < notes.size(); ++i) {
            const size_t len = (kind == "jingle" && i + 1 == notes.size()) ? slot * 4 : slot;
            addNote(buf, i * slot, len, notes[i], 0.35f);
        }
        if (e.contains("bass")) {
            const auto bass = e.at("bass").get<std::vector<int>>();
            // The bass notes divide the whole buffer evenly, including a jingle's tail, however
            // many melody notes there are.
            const size_t bslot = buf.size() / bass.size();
            // With harmonics a note peaks below 1.4 times its gain, so melody and bass together
            // stay under 0.6 * 1.4 = 0.84, clear of the clamp.
            for (size_t i = 0; i < bass.size(); ++i) addNote(buf, i * bslot, bslot, bass[i], 0.25f);
        }
        ok = writeWav(wav, buf);
    }
    // An unknown kind arrives here with ok still false and so fails without encoding. The title is
    // the name less its last four characters.
    ok = ok && encode(wav, out, name.substr(0, name.size() - 4));
    std::error_code ec;
    // No kind creates all of these files, and the error code keeps a missing one from throwing.
    for (const auto& p : {raw, wav, noise, base + "_v.wav"}) std::filesystem::remove(p, ec);
    if (!ok) std::filesystem::remove(out, ec);
    return ok;
}

}  // namespace assetgen
