// midi.cpp - see midi.h.
#include "midi.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace {

// Turns note text into notes and a whole song into the bytes of a one-track MIDI file. appendNotes
// reads the text, with parsePitch for the pitches, and stores times in beats; it returns the beat
// where the text ends, so calls can be chained. encodeMidi converts beats to ticks, collects
// events at absolute ticks, sorts them and writes the gaps between them, and writeMidi saves the
// result. Malformed notes throw, while out-of-range keys and controller values are clamped on
// encoding.
constexpr int kTicksPerBeat = 480;

// Takes a plain key number or letter, accidentals and octave: "c4" is 0 + 12 * 5 = 60, "bb3" is 11
// - 1 + 48 = 58. The range is not checked here.
int parsePitch(std::string_view p) {
    if (p.empty()) throw std::invalid_argument("empty pitch");
    if (p[0] >= '0' && p[0] <= '9') return std::stoi(std::string(p));
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    const char letter = static_cast<char>(p[0] | 0x20);
    if (letter < 'a' || letter > 'g') throw std::invalid_argument("bad pitch " + std::string(p));
    int key = kSemitone[letter - 'a'];
    // Starts after the letter, so a leading b is the note and any further b a flat.
    size_t i = 1;
    for (; i < p.size() && (p[i] == '#' || p[i] == 'b'); ++i) key += p[i] == '#' ? 1 : -1;
    if (i >= p.size()) throw std::invalid_argument("pitch without octave " + std::string(p));
    return key + 12 * (std::stoi(std::string(p.substr(i))) + 1);
}

// Holds an absolute tick and the message without its delta time. Order 3 is the end marker.
struct Event {
    long tick;
    int order;  // at one tick: set-up first, then note-offs, then note-ons
    std::vector<uint8_t> bytes;
};

// Writes 7 bits a byte, highest group first, with the top bit set on all but the last: 480 becomes
// 0x83 0x60. The buffer limits v to 35 bits.
void putVarLen(std::vector<uint8_t>& out, unsigned long v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = static_cast<uint8_t>(v & 0x7F);
    while (v >>= 7) buf[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
    while (n) out.push_back(buf[--n]);
}

// A data byte with its top bit set would be read as a status byte.
uint8_t byte7(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 127));
}

}  // namespace

// A token is pitches:beats@velocity, the velocity optional. "c4+e4:0.5@90" at beat 2 adds two
// notes there and returns 2.5.
double appendNotes(MidiPart& part, std::string_view text, double beat, int velocity) {
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ') {
            ++pos;
            continue;
        }
        const size_t end = std::min(text.find(' ', pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("note without length: " + std::string(token));
        const size_t at = token.find('@');
        // Without an @, at is npos and the count is huge; substr cuts it at the token's end.
        const double beats = std::stod(std::string(token.substr(colon + 1, at - colon - 1)));
        const int vel = at == std::string_view::npos ? velocity : std::stoi(std::string(token.substr(at + 1)));
        const std::string_view pitches = token.substr(0, colon);
        // A rest adds no note but still moves the beat on.
        if (pitches != "r") {
            // The <= lets an empty pitch, as after a trailing +, reach parsePitch and throw.
            for (size_t p = 0; p <= pitches.size();) {
                const size_t plus = std::min(pitches.find('+', p), pitches.size());
                part.notes.push_back({beat, beats, parsePitch(pitches.substr(p, plus - p)), vel});
                p = plus + 1;
            }
        }
        beat += beats;
    }
    return beat;
}

std::vector<uint8_t> encodeMidi(const MidiSong& song) {
    auto tick = [](double beat) { return std::lround(beat * kTicksPerBeat); };
    std::vector<Event> events;
    // Microseconds per beat in three bytes: 120 bpm gives 500000, or 07 A1 20.
    const auto usPerBeat = static_cast<uint32_t>(std::lround(60'000'000.0 / song.bpm));
    events.push_back({0, 0, {0xFF, 0x51, 0x03, uint8_t(usPerBeat >> 16), uint8_t(usPerBeat >> 8), uint8_t(usPerBeat)}});
    long last = tick(song.endBeat);
    for (const MidiPart& part : song.parts) {
        const auto ch = static_cast<uint8_t>(part.channel & 0x0F);
        if (part.channel != kDrumChannel) events.push_back({0, 0, {uint8_t(0xC0 | ch), byte7(part.program)}});
        // Controllers: volume, pan, reverb send, chorus send.
        const int controls[][2] = {{7, part.volume}, {10, part.pan}, {91, part.reverb}, {93, part.chorus}};
        for (const auto& c : controls) events.push_back({0, 0, {uint8_t(0xB0 | ch), byte7(c[0]), byte7(c[1])}});
        for (const MidiNote& n : part.notes) {
            // Both ends are rounded from absolute beats, so errors don't add up; even a
            // zero-length note lasts one tick.
            const long on = tick(n.beat), off = std::max(on + 1, tick(n.beat + n.beats));
            // A note-on with velocity 0 means note-off, hence at least 1.
            events.push_back({on, 2, {uint8_t(0x90 | ch), byte7(n.key), byte7(std::max(1, n.velocity))}});
            events.push_back({off, 1, {uint8_t(0x80 | ch), byte7(n.key), 0}});
            last = std::max(last, off);
        }
    }
    events.push_back({last, 3, {0xFF, 0x2F, 0x00}});
    // Offs before ons at one tick keep a repeated key from being silenced at once; stability keeps
    // each part's set-up in the order added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> track;
    long now = 0;
    for (const Event& e : events) {
        // Sorting keeps the gaps from going negative, provided no note starts before beat 0.
        putVarLen(track, static_cast<unsigned long>(e.tick - now));
        now = e.tick;
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
    std::vector<uint8_t> out;
    // 14 bytes of header chunk plus 8 before the track data.
    out.reserve(22 + track.size());
    auto bigEndian = [&out](uint32_t v, int bytes) {
        for (int b = bytes - 1; b >= 0; --b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
    };
    for (char c : std::string_view("MThd")) out.push_back(static_cast<uint8_t>(c));
    bigEndian(6, 4);
    bigEndian(0, 2);  // type 0: one track
    bigEndian(1, 2);
    bigEndian(kTicksPerBeat, 2);
    for (char c : std::string_view("MTrk")) out.push_back(static_cast<uint8_t>(c));
    bigEndian(static_cast<uint32_t>(track.size()), 4);
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

// If the file can't be opened the stream is already in a failed state, the write does nothing and
// the result is false.
bool writeMidi(const std::string& path, const MidiSong& song) {
    const std::vector<uint8_t> bytes = encodeMidi(song);
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace assetgen
