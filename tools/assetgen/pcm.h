// pcm.h - the sample-level steps between the renderers (festival, fluidsynth, sox) and the encoder:
// loudness measure and normalisation under a peak ceiling, seamless loops, tail trimming, and
// 16-bit WAV output. Samples are 44.1 kHz float, interleaved.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

struct Pcm {
    int channels = 1;
    std::vector<float> samples;
    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};

/// Reads raw native-endian 32-bit float samples (as fluidsynth and sox write them).
bool readRawFloat(const std::string& path, int channels, Pcm* out);
bool writeWav16(const std::string& path, const Pcm& pcm);

double peakDb(const Pcm& pcm);
/// Loudness as the RMS, in dBFS, of the mono mix over the 50 ms windows (every 10 ms) that lie
/// within 20 dB of the loudest one, so that a decaying tail or a pause between words does not pull
/// it down.
double gatedRmsDb(const Pcm& pcm);

/// Scales to `targetDb` loudness while keeping every sample at or below `ceilingDb`, using a
/// look-ahead peak limiter (about 3 ms) for the few peaks that would pass the ceiling.
void normalise(Pcm& pcm, double targetDb, double ceilingDb);

/// Cuts the song to `loopFrames` and adds what rang on past that point (release and reverb tails)
/// onto the start, so that played in a loop the end flows into the start as if the song went on.
void wrapTail(Pcm& pcm, size_t loopFrames);
/// For noise loops: keeps `loopFrames` and crossfades the frames after them into the start.
void crossfadeLoop(Pcm& pcm, size_t loopFrames);
/// Drops the tail once it stays `belowPeakDb` under the peak, and anything past `maxSeconds`, ending
/// with a fade (the last 20% of what is kept, at most 0.15 s) so the cut is silent.
void trimTail(Pcm& pcm, double belowPeakDb, double maxSeconds);

}  // namespace assetgen
