/*
 * Tests reading particle settings from plist text and files, and the emitter that runs on those
 * settings. The parsing tests build small documents in memory, while the loading tests write real
 * files and inspect the captured log. The emitter tests mostly skip the parser: they fill a config
 * in code, step the emitter with fixed time steps and compare particle counts and values with
 * numbers worked out by hand. Those sums rest on one rule, that the emission rate is maxParticles
 * divided by lifespan. The log and the random generator are shared state, so tests set them up
 * before relying on them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/particle/ParticleEmitter.h"

namespace fq {
namespace {

// One frame at 60 steps per second, so sixty updates make one second.
constexpr float kStep = 1.0f / 60.0f;

// The body is inserted without escaping, so callers pass raw XML and can also pass a broken body
// on purpose.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// The error text is copied out on success as well as on failure, so a caller can print it in
// either case.
std::optional<ParticleConfig> parseText(const std::string& text, std::string* errorOut = nullptr) {
    std::string error;
    auto config = ParticleConfig::parse(text.data(), text.size(), error);
    if (errorOut) *errorOut = error;
    return config;
}

// ---------------------------------------------------------------- parsing

struct KeyCase {
    const char* key;
    const char* value;  // XML value element
    // Returns float for every field so that one table can cover integers too. Values such as 250
    // and 770 are exact as floats.
    std::function<float(const ParticleConfig&)> get;
    float expected;
};

// All keys go into one document, so each must be read correctly among the others. The table also
// varies the number format: an integer for a float field, a real for an integer field, spaces
// around 0.34, and 4.4e-1 in exponent form.
TEST(ParticleConfigParse, ReadsEveryKeyIntoItsField) {
    // Distinct values per key, so a key read into the wrong field shows up.
    const std::vector<KeyCase> cases = {
        {"maxParticles", "<integer>250</integer>", [](auto& c) { return float(c.maxParticles); }, 250},
        {"duration", "<real>2.5</real>", [](auto& c) { return c.duration; }, 2.5f},
        {"particleLifespan", "<real>1.25</real>", [](auto& c) { return c.lifespan; }, 1.25f},
        {"particleLifespanVariance", "<real>0.5</real>", [](auto& c) { return c.lifespanVariance; }, 0.5f},
        {"angle", "<integer>90</integer>", [](auto& c) { return c.angle; }, 90},
        {"angleVariance", "<real>15</real>", [](auto& c) { return c.angleVariance; }, 15},
        {"speed", "<real>120.5</real>", [](auto& c) { return c.speed; }, 120.5f},
        {"speedVariance", "<real>30</real>", [](auto& c) { return c.speedVariance; }, 30},
        {"gravityx", "<real>-7</real>", [](auto& c) { return c.gravity.x; }, -7},
        {"gravityy", "<real>-300</real>", [](auto& c) { return c.gravity.y; }, -300},
        {"sourcePositionVariancex", "<real>11</real>", [](auto& c) { return c.sourcePositionVariance.x; }, 11},
        {"sourcePositionVariancey", "<real>12</real>", [](auto& c) { return c.sourcePositionVariance.y; }, 12},
        {"startParticleSize", "<real>40</real>", [](auto& c) { return c.startSize; }, 40},
        {"startParticleSizeVariance", "<real>4</real>", [](auto& c) { return c.startSizeVariance; }, 4},
        {"finishParticleSize", "<real>8</real>", [](auto& c) { return c.finishSize; }, 8},
        {"finishParticleSizeVariance", "<real>2</real>", [](auto& c) { return c.finishSizeVariance; }, 2},
        {"rotationStart", "<real>10</real>", [](auto& c) { return c.rotationStart; }, 10},
        {"rotationStartVariance", "<real>1</real>", [](auto& c) { return c.rotationStartVariance; }, 1},
        {"rotationEnd", "<real>370</real>", [](auto& c) { return c.rotationEnd; }, 370},
        {"rotationEndVariance", "<real>3</real>", [](auto& c) { return c.rotationEndVariance; }, 3},
        {"startColorRed", "<real>0.11</real>", [](auto& c) { return c.startColor.r; }, 0.11f},
        {"startColorGreen", "<real>0.12</real>", [](auto& c) { return c.startColor.g; }, 0.12f},
        {"startColorBlue", "<real>0.13</real>", [](auto& c) { return c.startColor.b; }, 0.13f},
        {"startColorAlpha", "<integer>1</integer>", [](auto& c) { return c.startColor.a; }, 1},
        {"startColorVarianceRed", "<real>0.21</real>", [](auto& c) { return c.startColorVariance.r; }, 0.21f},
        {"startColorVarianceGreen", "<real>0.22</real>", [](auto& c) { return c.startColorVariance.g; }, 0.22f},
        {"startColorVarianceBlue", "<real>0.23</real>", [](auto& c) { return c.startColorVariance.b; }, 0.23f},
        {"startColorVarianceAlpha", "<real>0.24</real>", [](auto& c) { return c.startColorVariance.a; }, 0.24f},
        {"finishColorRed", "<real>0.31</real>", [](auto& c) { return c.finishColor.r; }, 0.31f},
        {"finishColorGreen", "<real>0.32</real>", [](auto& c) { return c.finishColor.g; }, 0.32f},
        {"finishColorBlue", "<real>0.33</real>", [](auto& c) { return c.finishColor.b; }, 0.33f},
        {"finishColorAlpha", "<real> 0.34 </real>", [](auto& c) { return c.finishColor.a; }, 0.34f},
        {"finishColorVarianceRed", "<real>0.41</real>", [](auto& c) { return c.finishColorVariance.r; }, 0.41f},
        {"finishColorVarianceGreen", "<real>0.42</real>", [](auto& c) { return c.finishColorVariance.g; }, 0.42f},
        {"finishColorVarianceBlue", "<real>0.43</real>", [](auto& c) { return c.finishColorVariance.b; }, 0.43f},
        {"finishColorVarianceAlpha", "<real>4.4e-1</real>", [](auto& c) { return c.finishColorVariance.a; }, 0.44f},
        {"blendFuncSource", "<integer>770</integer>", [](auto& c) { return float(c.blendFuncSource); }, 770},
        {"blendFuncDestination", "<real>1</real>", [](auto& c) { return float(c.blendFuncDestination); }, 1},
    };
    std::string body;
    for (const KeyCase& k : cases) body += std::string("<key>") + k.key + "</key>" + k.value + "\n";
    // Kept out of the table because its getters return floats and this value is a string.
    body += "<key>textureFileName</key><string>spark.png</string>";
    // Keys the engine does not use, including nested and large values.
    body +=
        "<key>emitterType</key><real>0</real><key>maxRadius</key><real>100</real>"
        "<key>textureImageData</key><string>H4sIAAAAAAAAA+3BMQEAAADCoPVPbQ==</string>"
        "<key>extra</key><dict><key>a</key><array><true/></array></dict>";

    std::string error;
    const auto config = parseText(plist(body), &error);
    // Must be an ASSERT, since the lines after it dereference the optional.
    ASSERT_TRUE(config) << error;
    for (const KeyCase& k : cases) EXPECT_FLOAT_EQ(k.get(*config), k.expected) << k.key;
    EXPECT_EQ(config->textureFileName, "spark.png");
}

// Only speed is given. Its check at the end shows that the document was really read, so the other
// values are defaults and not the result of a skipped parse.
TEST(ParticleConfigParse, MissingKeysKeepDefaults) {
    const auto config = parseText(plist("<key>speed</key><real>5</real>"));
    ASSERT_TRUE(config);
    const ParticleConfig defaults;
    EXPECT_EQ(config->maxParticles, 0);
    EXPECT_FLOAT_EQ(config->duration, -1.0f);
    EXPECT_FLOAT_EQ(config->lifespan, 1.0f);
    EXPECT_FLOAT_EQ(config->angle, 0.0f);
    EXPECT_EQ(config->gravity, Vec2{});
    EXPECT_EQ(config->startColor, Color4F{});
    EXPECT_EQ(config->blendFuncSource, defaults.blendFuncSource);
    EXPECT_EQ(config->blendFuncDestination, defaults.blendFuncDestination);
    EXPECT_TRUE(config->textureFileName.empty());
    EXPECT_FLOAT_EQ(config->speed, 5.0f);
}

TEST(ParticleConfigParse, OutOfRangeValuesAreClamped) {
    struct Case {
        const char* body;
        std::function<float(const ParticleConfig&)> get;
        float expected;
    };
    // The first value does not fit a 32-bit int and must come out as the cap, not as a wrapped
    // number. A fraction is cut off, so 12.9 gives 12, and any negative duration here becomes -1,
    // the default. Each case has its own document because maxParticles appears three times.
    const std::vector<Case> cases = {
        {"<key>maxParticles</key><integer>999999999999</integer>", [](auto& c) { return float(c.maxParticles); },
         float(ParticleConfig::kMaxParticlesCap)},
        {"<key>maxParticles</key><integer>-5</integer>", [](auto& c) { return float(c.maxParticles); }, 0},
        {"<key>maxParticles</key><real>12.9</real>", [](auto& c) { return float(c.maxParticles); }, 12},
        {"<key>particleLifespan</key><real>-2</real>", [](auto& c) { return c.lifespan; }, 0},
        {"<key>startParticleSize</key><real>-3</real>", [](auto& c) { return c.startSize; }, 0},
        {"<key>duration</key><real>-7</real>", [](auto& c) { return c.duration; }, -1},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto config = parseText(plist(c.body), &error);
        ASSERT_TRUE(config) << c.body << ": " << error;
        EXPECT_FLOAT_EQ(c.get(*config), c.expected) << c.body;
    }
}

// Every case must give no config and also a non-empty error, so a silent refusal fails the test
// too.
TEST(ParticleConfigParse, MalformedInputGivesAnError) {
    const std::string good = plist("<key>maxParticles</key><integer>10</integer>");
    std::string garbage(4096, '\0');
    // Fills the buffer by a fixed formula instead of a random source, so a failure can be
    // repeated. Byte 0 is 0 and byte 1 is 187.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 2654435761u) >> 13);
    // The spaces alone reach the limit and the plist wrapper pushes the text past it. The XML is
    // otherwise well formed, so its size is what should get it refused.
    const std::string huge = plist(std::string(ParticleConfig::kMaxFileBytes, ' '));

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not xml", "maxParticles = 10"},
        {"not a plist", "<html><dict><key>speed</key><real>1</real></dict></html>"},
        {"plist without dict", "<plist version=\"1.0\"><array/></plist>"},
        {"text for a number", plist("<key>speed</key><real>fast</real>")},
        {"string for a number", plist("<key>speed</key><string>10</string>")},
        {"bool for a number", plist("<key>angle</key><true/>")},
        {"trailing junk", plist("<key>speed</key><real>1.5abc</real>")},
        {"empty number", plist("<key>speed</key><real></real>")},
        {"nan", plist("<key>gravityy</key><real>nan</real>")},
        {"inf", plist("<key>speed</key><real>inf</real>")},
        {"beyond float", plist("<key>speed</key><real>1e300</real>")},
        {"blend beyond int", plist("<key>blendFuncSource</key><integer>1e20</integer>")},
        {"texture not a string", plist("<key>textureFileName</key><integer>3</integer>")},
        {"key without value", plist("<key>speed</key>")},
        {"key after key", plist("<key>speed</key><key>angle</key><real>1</real>")},
        {"value without key", plist("<real>1</real>")},
        {"binary garbage", garbage},
        {"over the size cap", huge},
    };
    for (const auto& [name, text] : cases) {
        std::string error;
        EXPECT_FALSE(parseText(text, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    // A null pointer with length 0 must be refused without being read.
    EXPECT_FALSE(ParticleConfig::parse(nullptr, 0, error));
}

// Gives each test its own directory and a captured, quiet log. The log settings are global, so
// TearDown puts them back for the tests that follow.
class ParticleConfigLoad : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::setCapture(true);
        Log::clearCaptured();
        // The process id and the test name keep the directories apart when several tests or runs
        // happen at once.
        dir_ =
            std::filesystem::temp_directory_path() / ("fq_particle_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        Log::setCapture(false);
        Log::clearCaptured();
        Log::setEcho(true);
    }
    // Returns the full path for passing straight to load. The temporary stream is closed at the
    // end of its statement, so the content is on disk before the path is returned. Binary mode
    // keeps line ends unchanged.
    std::string write(const std::string& name, const std::string& content) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(ParticleConfigLoad, GoodFileLoadsSilently) {
    const auto config = ParticleConfig::load(write("good.plist", plist("<key>maxParticles</key><integer>7</integer>")));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, 7);
    EXPECT_TRUE(Log::captured().empty());
}

// Covers a missing file, bad content, an empty file, one over the size limit, and a directory
// where a file is expected. Each must log exactly one line containing the path, so the user can
// tell which file failed.
TEST_F(ParticleConfigLoad, BadFilesLogOneLineNamingTheFile) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", (dir_ / "nowhere.plist").string()},
        {"malformed", write("bad.plist", plist("<key>speed</key><real>x</real>"))},
        {"empty", write("empty.plist", "")},
        {"too large", write("big.plist", plist(std::string(ParticleConfig::kMaxFileBytes + 10, ' ')))},
        {"directory", dir_.string()},
    };
    for (const auto& [name, path] : cases) {
        // Clearing in each round makes the count of one belong to this load alone.
        Log::clearCaptured();
        EXPECT_FALSE(ParticleConfig::load(path)) << name;
        // An ASSERT, because the next line reads entry 0.
        ASSERT_EQ(Log::captured().size(), 1u) << name;
        EXPECT_NE(Log::captured()[0].find(path), std::string::npos) << name << ": " << Log::captured()[0];
    }
}

// ---------------------------------------------------------------- emitter

ParticleConfig steadyConfig(int maxParticles, float lifespan) {
    // Duration is left at its default of -1, so the emitter keeps going until it is stopped. Tests
    // that need variance, gravity or a time limit set them on the returned copy.
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = lifespan;
    c.speed = 10.0f;
    c.startSize = 4.0f;
    c.startColor = {1, 1, 1, 1};
    return c;
}

void run(ParticleEmitter& e, float seconds, Vec2 source = {}) {
    // Rounds instead of truncating, because the float division can land just under a whole number.
    // For example, 0.1 seconds must give 6 steps, not 5.
    const int steps = int(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) e.update(kStep, source);
}

// 100 particles over 2 seconds is 50 per second, so one second gives 50, or 49 if rounding holds
// the last one back. The 600 further steps last 10 seconds, five lifespans, which is long enough
// to see deaths and new particles balance.
TEST(ParticleEmitter, EmitsMaxParticlesPerLifespan) {
    ParticleEmitter e(steadyConfig(100, 2.0f));
    run(e, 1.0f);
    EXPECT_GE(e.particleCount(), 49u);
    EXPECT_LE(e.particleCount(), 50u);
    // Steady state fills up to, never past, maxParticles.
    for (int i = 0; i < 600; ++i) {
        e.update(kStep, {});
        ASSERT_LE(e.particleCount(), 100u);
    }
    EXPECT_GE(e.particleCount(), 98u);
}

// The lifespan of 0.5 s is longer than the duration of 0.3 s, so no particle dies while emission
// runs. The count can therefore only rise until the stop and only fall after it. The 120 steps
// cover 2 seconds, well past the last death at about 0.8 s.
TEST(ParticleEmitter, DurationStopsEmissionWhileParticlesFinish) {
    ParticleConfig c = steadyConfig(100, 0.5f);  // 200 per second
    c.duration = 0.3f;
    ParticleEmitter e(c);
    ASSERT_TRUE(e.isActive());

    std::size_t peak = 0;
    std::size_t previous = 0;
    int stepsActive = 0;
    for (int i = 0; i < 120; ++i) {
        // Read before the update, because the step in which the duration runs out may still emit.
        const bool wasActive = e.isActive();
        e.update(kStep, {});
        if (wasActive) {
            ++stepsActive;
            EXPECT_GE(e.particleCount(), previous) << "step " << i;
        } else {
            EXPECT_LE(e.particleCount(), previous) << "emitted after stopping, step " << i;
        }
        peak = std::max(peak, e.particleCount());
        previous = e.particleCount();
    }
    EXPECT_NEAR(stepsActive, 18, 1);  // 0.3 s at 60 steps per second
    // 0.3 s at 200 per second is 60 particles, all alive at the same time.
    EXPECT_NEAR(double(peak), 60.0, 1.0);
    EXPECT_FALSE(e.isActive());
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST(ParticleEmitter, StopAndReset) {
    ParticleEmitter e(steadyConfig(100, 1.0f));
    run(e, 0.5f);
    const std::size_t live = e.particleCount();
    ASSERT_GT(live, 0u);

    // Stopping ends emission but leaves live particles to finish. The 1.1 s run is longer than the
    // 1 s lifespan, so none remain after it.
    e.stopSystem();
    EXPECT_FALSE(e.isActive());
    e.update(kStep, {});
    EXPECT_LE(e.particleCount(), live);
    run(e, 1.1f);
    EXPECT_EQ(e.particleCount(), 0u);

    run(e, 0.5f);
    // Reset must restart a stopped emitter from nothing: active again, no particles and the clock
    // at zero. Half a second at 100 per second then gives about 50.
    e.resetSystem();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_FLOAT_EQ(e.elapsed(), 0.0f);
    run(e, 0.5f);
    EXPECT_NEAR(double(e.particleCount()), 50.0, 1.0);

    // A duration set later counts from the last reset.
    e.setDuration(0.25f);
    // About 0.5 s have passed since the reset, already more than 0.25, so a single step is enough
    // to end emission.
    e.update(kStep, {});
    EXPECT_FALSE(e.isActive());
}

// Several variances are nonzero, so random draws affect position, speed, color, size and life. The
// run lasts 1.5 s, longer than the base lifespan, so replaced particles are compared as well.
TEST(ParticleEmitter, SameSeedSameParticles) {
    ParticleConfig c = steadyConfig(50, 1.0f);
    c.lifespanVariance = 0.3f;
    c.angleVariance = 180.0f;
    c.speedVariance = 5.0f;
    c.sourcePositionVariance = {20, 10};
    c.gravity = {0, -50};
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0.5f};
    c.startSizeVariance = 2.0f;

    const auto simulate = [&](std::uint32_t seed) {
        // The generator is shared, so it is seeded again before each emitter is built. Otherwise
        // the second run would continue where the first one left off.
        Random::seed(seed);
        ParticleEmitter e(c);
        run(e, 1.5f, {100, 200});
        // The lambda's deduced return type is a value, so the caller gets a copy that outlives e.
        return e.particles();
    };
    const auto a = simulate(42);
    const auto b = simulate(42);
    const auto other = simulate(43);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].color, b[i].color) << i;
        EXPECT_EQ(a[i].size, b[i].size) << i;
    }
    bool differs = a.size() != other.size();
    // The loop runs only when both sizes are equal, which keeps other[i] in range.
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].position == other[i].position);
    EXPECT_TRUE(differs);
}

TEST(ParticleEmitter, AngleIsDegreesCounterClockwiseFromX) {
    const struct {
        float angle;
        Vec2 direction;
    } cases[] = {{0, {1, 0}}, {90, {0, 1}}, {180, {-1, 0}}, {270, {0, -1}}, {45, {0.70710678f, 0.70710678f}}};
    for (const auto& k : cases) {
        ParticleConfig c = steadyConfig(1, 10.0f);
        // Ten particles over a 10 s lifespan is one per second, so the single 1 s update emits
        // exactly one.
        c.maxParticles = 10;
        c.angle = k.angle;
        ParticleEmitter e(c);
        e.update(1.0f, {5, 5});  // one particle, at the source
        ASSERT_EQ(e.particleCount(), 1u);
        // A new particle is not moved in the step that emits it, so it still sits at the source.
        EXPECT_EQ(e.particles()[0].position, (Vec2{5, 5}));
        const Vec2 v = e.particles()[0].velocity;
        // The velocity must be the unit direction times the speed of 10. At 45 degrees that is
        // about 7.07 on each axis.
        EXPECT_NEAR(v.x, k.direction.x * c.speed, 1e-4) << k.angle;
        EXPECT_NEAR(v.y, k.direction.y * c.speed, 1e-4) << k.angle;
    }
}

// Checks one particle halfway through its 1 s life, where every interpolated value should be the
// middle of its start and finish: size 20 between 10 and 30, rotation 45 between 0 and 90.
TEST(ParticleEmitter, ParticlesMoveAndInterpolateOverTheirLife) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.lifespan = 1.0f;
    c.angle = 0;
    c.speed = 10;
    c.gravity = {0, -20};
    c.startSize = 10;
    c.finishSize = 30;
    c.rotationStart = 0;
    c.rotationEnd = 90;
    c.startColor = {1, 0, 0, 1};
    c.finishColor = {0, 1, 0, 0};
    ParticleEmitter e(c);
    e.update(1.0f, {0, 0});  // rate 1/s: emits exactly one particle
    ASSERT_EQ(e.particleCount(), 1u);

    // Half a second at one per second is not enough for a second particle, and maxParticles is 1
    // anyway.
    e.update(0.5f, {0, 0});
    ASSERT_EQ(e.particleCount(), 1u);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.velocity.x, 10, 1e-4);
    EXPECT_NEAR(p.velocity.y, -10, 1e-4);  // gravity applied before moving
    EXPECT_NEAR(p.position.x, 5, 1e-4);
    // Gravity first changes the vertical speed to -20 * 0.5 = -10, and the move then uses it: -10
    // * 0.5 = -5. Moving first would leave the particle at 0.
    EXPECT_NEAR(p.position.y, -5, 1e-4);
    EXPECT_NEAR(p.size, 20, 1e-4);
    EXPECT_NEAR(p.rotation, 45, 1e-4);
    EXPECT_NEAR(p.color.r, 0.5, 1e-5);
    EXPECT_NEAR(p.color.g, 0.5, 1e-5);
    EXPECT_NEAR(p.color.a, 0.5, 1e-5);

    // Emission must stop first, or this step could emit a replacement and hide the death. The
    // particle's age reaches 0.5 + 0.51 = 1.01 s, just past its lifespan.
    e.stopSystem();
    e.update(0.51f, {0, 0});
    EXPECT_EQ(e.particleCount(), 0u);
}

// A negative finish size means the size does not change. At 0.9 of the life, plain interpolation
// towards -1 would give 12 - 0.9 * 13 = 0.3, so the check at 12 clearly tells the two apart.
TEST(ParticleEmitter, NegativeFinishSizeKeepsStartSize) {
    ParticleConfig c = steadyConfig(1, 1.0f);
    c.startSize = 12;
    c.finishSize = -1;
    ParticleEmitter e(c);
    e.update(1.0f, {});
    e.update(0.9f, {});
    ASSERT_EQ(e.particleCount(), 1u);
    EXPECT_FLOAT_EQ(e.particles()[0].size, 12.0f);
}

TEST(ParticleEmitter, ConfigsThatCannotEmitStayEmpty) {
    ParticleConfig zeroLife = steadyConfig(100, 0.0f);
    ParticleConfig zeroMax = steadyConfig(0, 1.0f);
    // NaN needs its own case because every ordered comparison with it is false, so a test such as
    // lifespan <= 0 does not catch it.
    ParticleConfig nanLife = steadyConfig(100, std::nanf(""));
    for (ParticleEmitter e :
         {ParticleEmitter(), ParticleEmitter(zeroLife), ParticleEmitter(zeroMax), ParticleEmitter(nanLife)}) {
        EXPECT_FALSE(e.isActive());
        run(e, 1.0f);
        // A reset must not bring such an emitter to life, so it is run once more afterwards.
        e.resetSystem();
        run(e, 1.0f);
        EXPECT_EQ(e.particleCount(), 0u);
    }
}

TEST(ParticleEmitter, HostileValuesStayBounded) {
    // A tiny lifespan makes a huge rate, and variance gives most spawns no life:
    // each step must still finish quickly and stay within maxParticles.
    ParticleConfig c = steadyConfig(ParticleConfig::kMaxParticlesCap, 1e-6f);
    c.lifespanVariance = 1.0f;
    ParticleEmitter e(c);
    // The rate is the cap divided by a millionth of a second, so one 1/60 s step asks for about
    // 16,667 times the cap.
    for (int i = 0; i < 10; ++i) e.update(kStep, {});
    EXPECT_LE(e.particleCount(), std::size_t(ParticleConfig::kMaxParticlesCap));

    // A config built in code past the cap is clamped too.
    ParticleConfig big = steadyConfig(1'000'000, 1.0f);
    ParticleEmitter b(big);
    // Ten seconds at a full cap per second asks for ten times what fits, and the count must end
    // exactly at the cap.
    b.update(10.0f, {});
    EXPECT_EQ(b.particleCount(), std::size_t(ParticleConfig::kMaxParticlesCap));

    // Bad time steps are ignored.
    ParticleEmitter d(steadyConfig(100, 1.0f));
    // Zero, negative, NaN and infinite steps must leave the clock untouched as well as emit
    // nothing, since a single NaN added to the elapsed time would stay there.
    for (float dt : {0.0f, -1.0f, std::nanf(""), INFINITY}) d.update(dt, {});
    EXPECT_EQ(d.particleCount(), 0u);
    EXPECT_FLOAT_EQ(d.elapsed(), 0.0f);
}

// After 0.1 s about 20 particles are live, and the next 3 s take the count up to its full level
// and through several lifespans. The storage must not move during that growth.
TEST(ParticleEmitter, SteadyStateDoesNotReallocate) {
    ParticleEmitter e(steadyConfig(100, 0.5f));
    run(e, 0.1f);
    const Particle* storage = e.particles().data();
    const std::size_t capacity = e.particles().capacity();
    run(e, 3.0f);
    // Comparing the address as well as the capacity also catches a move to a new block of the same
    // size.
    EXPECT_EQ(e.particles().data(), storage);
    EXPECT_EQ(e.particles().capacity(), capacity);
}

}  // namespace
}  // namespace fq
