// SoundToolsTest.cpp - the asset generator's note text reader and its sample steps: the note names
// the tunes are written in, the loudness normaliser's limiter, and the two ways a loop is closed.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "midi.h"
#include "pcm.h"

namespace {

using assetgen::appendNotes;
using assetgen::kSampleRate;
using assetgen::MidiPart;
using assetgen::Pcm;

TEST(SoundNotes, NamesNumbersChordsRestsAndVelocities) {
    const struct {
        const char* text;
        std::vector<int> keys;
        double firstBeat, endBeat;
        int velocity;
    } cases[] = {
        {"c4:1", {60}, 0, 1, 90},
        {"a4:.5", {69}, 0, .5, 90},
        {"f#4:1", {66}, 0, 1, 90},
        {"bb3:1", {58}, 0, 1, 90},
        {"c-1:1", {0}, 0, 1, 90},
        {"76:.25", {76}, 0, .25, 90},
        {"c5+e5+g5:2@70", {72, 76, 79}, 0, 2, 70},
        {"r:1.5 g6:1", {91}, 1.5, 2.5, 90},
    };
    for (const auto& c : cases) {
        MidiPart part;
        EXPECT_DOUBLE_EQ(appendNotes(part, c.text, 0, 90), c.endBeat) << c.text;
        ASSERT_EQ(part.notes.size(), c.keys.size()) << c.text;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(part.notes[i].key, c.keys[i]) << c.text;
            EXPECT_DOUBLE_EQ(part.notes[i].beat, c.firstBeat) << c.text;
            EXPECT_EQ(part.notes[i].velocity, c.velocity) << c.text;
        }
    }
    for (const char* bad : {"c:1", "h4:1", "c4", "c4:"}) {
        MidiPart part;
        EXPECT_THROW(appendNotes(part, bad, 0), std::invalid_argument) << bad;
    }
}

Pcm tone(double seconds, double hz, float amplitude) {
    Pcm p;
    p.samples.resize(static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < p.samples.size(); ++i)
        p.samples[i] = amplitude * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / kSampleRate));
    return p;
}

// Whatever the sound's crest, it leaves at the target loudness and under the ceiling.
TEST(SoundLevels, NormaliseMeetsTheLoudnessUnderTheCeiling) {
    Pcm quietTone = tone(0.5, 440, 0.01f);
    Pcm loudTone = tone(0.5, 440, 1.5f);
    Pcm clicks = tone(0.5, 2000, 0.02f);  // a quiet tone with a full-scale tick every 100 ms
    for (size_t i = 0; i < clicks.samples.size(); i += kSampleRate / 10) clicks.samples[i] = 1.0f;
    const struct {
        const char* name;
        Pcm pcm;
    } cases[] = {{"quiet tone", quietTone}, {"clipping tone", loudTone}, {"tone with ticks", clicks}};
    for (auto c : cases) {
        assetgen::normalise(c.pcm, -18.0, -2.0);
        EXPECT_NEAR(assetgen::gatedRmsDb(c.pcm), -18.0, 0.5) << c.name;
        EXPECT_LE(assetgen::peakDb(c.pcm), -2.0 + 1e-3) << c.name;
    }
}

// What rings past the loop's end is heard again over its start, sample for sample.
TEST(SoundLoops, WrapTailAddsTheRingOntoTheStart) {
    Pcm p;
    p.channels = 2;
    for (int i = 0; i < 20; ++i) p.samples.push_back(static_cast<float>(i));
    Pcm wrapped = p;
    assetgen::wrapTail(wrapped, 8);  // 10 frames: 8 of loop, 2 of tail
    ASSERT_EQ(wrapped.frames(), 8u);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(wrapped.samples[i], p.samples[i] + (i < 4 ? p.samples[16 + i] : 0.0f));
}

// A crossfaded loop runs on from its last frame into its first as the rendering ran on past it.
TEST(SoundLoops, CrossfadeLoopJoinsTheEndToTheStart) {
    Pcm p = tone(1.2, 50, 0.5f);
    const size_t loop = kSampleRate;
    const float next = p.samples[loop];
    assetgen::crossfadeLoop(p, loop);
    ASSERT_EQ(p.frames(), loop);
    EXPECT_NEAR(p.samples[0], next, 1e-4);
}

}  // namespace
