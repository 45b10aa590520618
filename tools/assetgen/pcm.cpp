// pcm.cpp - see pcm.h.
#include "pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <fstream>

namespace assetgen {
namespace {

// Loads raw float audio, measures it, brings it to a wanted loudness, shapes loops and endings,
// and stores it as a 16-bit WAV. The samples are interleaved, so channel c of frame i sits at i *
// ch + c, and the editing steps change the Pcm in place. normalise ties the level code together:
// it measures with gatedRmsDb, applies one gain with scale, and calls limit when peakDb is over
// the ceiling. Steps that cut or overlay the sound change its loudness, so they belong before
// normalise.
double toDb(double v) {
    // The floor of 1e-9 turns silence into -180 dB instead of minus infinity, so later arithmetic
    // stays finite.
    return 20.0 * std::log10(std::max(v, 1e-9));
}

std::vector<double> monoMix(const Pcm& pcm) {
    std::vector<double> mono(pcm.frames(), 0.0);
    const auto ch = static_cast<size_t>(pcm.channels);
    for (size_t i = 0; i < mono.size(); ++i) {
        for (size_t c = 0; c < ch; ++c) mono[i] += pcm.samples[i * ch + c];
        mono[i] /= static_cast<double>(ch);
    }
    return mono;
}

// Brings every sample to or under `ceiling`: the gain a sample needs is spread over the window around
// it (minimum, then a box average of half the window, which stays under each sample's need), then
// recovers with a 60 ms release.
void limit(Pcm& pcm, double ceiling) {
    const size_t n = pcm.frames(), ch = static_cast<size_t>(pcm.channels);
    // 3 ms is 132 whole frames at 44100 Hz.
    constexpr size_t kHalf = kSampleRate * 3 / 1000;
    std::vector<double> need(n, 1.0);
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < ch; ++c) {
            const double a = std::fabs(pcm.samples[i * ch + c]);
            // One gain per frame, set by its loudest channel, keeps the stereo balance. With a
            // ceiling of 0.8, a sample of 1.0 asks for 0.8.
            if (a > ceiling) need[i] = std::min(need[i], ceiling / a);
        }
    std::vector<double> low(n, 1.0);  // minimum of need over [i - kHalf, i + kHalf]
    std::deque<size_t> window;
    // The deque holds frame indices whose needs rise from front to back, so the front is the
    // window's minimum. The loop runs kHalf frames past the end to finish the windows of the last
    // frames.
    for (size_t j = 0; j < n + kHalf; ++j) {
        if (j < n) {
            while (!window.empty() && need[window.back()] >= need[j]) window.pop_back();
            window.push_back(j);
        }
        if (j < kHalf) continue;
        const size_t i = j - kHalf;
        while (window.front() + kHalf < i) window.pop_front();
        low[i] = need[window.front()];
    }
    std::vector<double> prefix(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + low[i];
    // 60 ms is about 2646 frames; each one closes this fraction of the remaining distance to full
    // gain.
    const double release = 1.0 - std::exp(-1.0 / (0.06 * kSampleRate));
    double gain = 1.0;
    for (size_t i = 0; i < n; ++i) {
        // The box reaches 66 frames either way, well inside the 132 of the minimum, so each value
        // averaged is at most need[i] and so is the mean. At the ends the box is shorter and is
        // divided by its real length.
        const size_t a = i >= kHalf / 2 ? i - kHalf / 2 : 0, b = std::min(n, i + kHalf / 2 + 1);
        const double smooth = (prefix[b] - prefix[a]) / static_cast<double>(b - a);
        // The gain drops with the smoothed curve at once but climbs back only at the release rate,
        // never above the curve.
        gain = std::min(smooth, gain + (1.0 - gain) * release);
        for (size_t c = 0; c < ch; ++c) pcm.samples[i * ch + c] *= static_cast<float>(gain);
    }
}

void scale(Pcm& pcm, double gain) {
    for (float& s : pcm.samples) s = static_cast<float>(s * gain);
}

}  // namespace

bool readRawFloat(const std::string& path, int channels, Pcm* out) {
    // Opening at the end makes tellg give the file size.
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return false;
    const auto bytes = static_cast<size_t>(f.tellg());
    f.seekg(0);
    out->channels = channels;
    out->samples.assign(bytes / sizeof(float), 0.0f);
    f.read(reinterpret_cast<char*>(out->samples.data()), static_cast<std::streamsize>(out->samples.size() * 4));
    // Drops an incomplete last frame: 7 samples in 2 channels become 6. channels must not be zero.
    out->samples.resize(out->frames() * static_cast<size_t>(channels));
    return static_cast<bool>(f) && !out->samples.empty();
}

bool writeWav16(const std::string& path, const Pcm& pcm) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto ch = static_cast<uint16_t>(pcm.channels);
    const auto bytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    f.write("RIFF", 4);
    // 36 is what follows this field besides the samples: 4 for WAVE, 24 for the fmt chunk and 8
    // for the data header.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(ch);
    u32(kSampleRate);
    u32(kSampleRate * 2u * ch);
    u16(static_cast<uint16_t>(2 * ch));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float v : pcm.samples) {
        // Clamping comes first, as a value beyond full scale would not fit in int16_t. Full scale
        // maps to 32767 and -32767.
        const auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(q));
    }
    return static_cast<bool>(f);
}

double peakDb(const Pcm& pcm) {
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    return toDb(peak);
}

double gatedRmsDb(const Pcm& pcm) {
    const std::vector<double> mono = monoMix(pcm);
    constexpr size_t kWindow = kSampleRate / 20, kHop = kSampleRate / 100;
    // Running sums of squares, so that a window's energy is one subtraction.
    std::vector<double> energy(mono.size() + 1, 0.0);
    for (size_t i = 0; i < mono.size(); ++i) energy[i + 1] = energy[i] + mono[i] * mono[i];
    // Overlapping windows, so that where the blocks happen to fall barely moves the figure.
    std::vector<double> power;
    // The first window is taken even if the sound is shorter than 50 ms; it then covers what there
    // is.
    for (size_t at = 0; at == 0 || at + kWindow <= mono.size(); at += kHop) {
        const size_t end = std::min(mono.size(), at + kWindow);
        if (end > at) power.push_back((energy[end] - energy[at]) / static_cast<double>(end - at));
    }
    if (power.empty()) return toDb(0);
    // The gate is on power, so 0.01 means 20 dB. The loudest window passes its own gate, which
    // keeps count above zero.
    const double gate = *std::max_element(power.begin(), power.end()) * 0.01;  // -20 dB
    double sum = 0;
    size_t count = 0;
    for (double p : power)
        if (p >= gate) sum += p, ++count;
    return 10.0 * std::log10(std::max(sum / static_cast<double>(count), 1e-18));
}

void normalise(Pcm& pcm, double targetDb, double ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    // Limiting lowers the loudness a little, so a few rounds meet both the target and the ceiling.
    for (int round = 0; round < 8; ++round) {
        // A sound at -26 dB with a target of -20 gets a gain of about 2. Each round measures
        // again, since the last limiting changed the loudness.
        scale(pcm, std::pow(10.0, (targetDb - gatedRmsDb(pcm)) / 20.0));
        if (peakDb(pcm) > ceilingDb) limit(pcm, ceiling);
    }
    // The ceiling has the last word, so the loudness can end short of the target; makeSound
    // measures it again for that reason.
    if (peakDb(pcm) > ceilingDb) limit(pcm, ceiling);
}

void wrapTail(Pcm& pcm, size_t loopFrames) {
    const auto ch = static_cast<size_t>(pcm.channels);
    const size_t loop = loopFrames * ch;
    // A tail longer than the loop wraps round more than once: with a loop of 4 samples, sample 9
    // lands on 1. loopFrames must not be zero when there are samples.
    for (size_t i = loop; i < pcm.samples.size(); ++i) pcm.samples[(i - loop) % loop] += pcm.samples[i];
    pcm.samples.resize(std::min(loop, pcm.samples.size()));
}

void crossfadeLoop(Pcm& pcm, size_t loopFrames) {
    const auto ch = static_cast<size_t>(pcm.channels);
    const size_t extra = pcm.frames() > loopFrames ? pcm.frames() - loopFrames : 0;
    // The fade is no longer than the loop, so the frames written never overlap those read after
    // loopFrames.
    const size_t fade = std::min(extra, loopFrames);
    for (size_t i = 0; i < fade; ++i) {
        // Equal-power, as the two stretches of noise are uncorrelated.
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        const double in = std::sin(t * M_PI / 2), out = std::cos(t * M_PI / 2);
        for (size_t c = 0; c < ch; ++c) {
            float& s = pcm.samples[i * ch + c];
            // At the start the frames from just after the cut dominate, so the loop's last frame
            // runs on into its natural successor.
            s = static_cast<float>(s * in + pcm.samples[(loopFrames + i) * ch + c] * out);
        }
    }
    pcm.samples.resize(loopFrames * ch);
}

void trimTail(Pcm& pcm, double belowPeakDb, double maxSeconds) {
    const auto ch = static_cast<size_t>(pcm.channels);
    const double floor = std::pow(10.0, (peakDb(pcm) - belowPeakDb) / 20.0);
    size_t end = 0;
    // end becomes one past the last frame with a channel above the floor, so quiet gaps earlier in
    // the sound stay. A silent sound ends up empty.
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        if (std::fabs(pcm.samples[i]) > floor) end = i / ch + 1;
    end = std::min(end, static_cast<size_t>(maxSeconds * kSampleRate));
    pcm.samples.resize(end * ch);
    // One second kept gives a fade of about 6615 frames, as 0.15 s is less than a fifth of it.
    const size_t fade = std::min(end / 5, static_cast<size_t>(kSampleRate * 0.15));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        // Counts back from the last frame, which gets zero gain; the square makes the fade settle
        // gently into silence.
        for (size_t c = 0; c < ch; ++c) pcm.samples[(end - 1 - i) * ch + c] *= g * g;
    }
}

}  // namespace assetgen
