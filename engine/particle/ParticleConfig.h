// A particle effect as read from a property-list (XML plist) file.
//
// The file holds one <dict> of key/value pairs under <plist>. Numbers may be
// <real> or <integer>; the texture name is a <string>. Keys this engine does not
// use (emitter type, radial settings, embedded image data, ...) are skipped.
//
// Choices where the file format leaves room:
// - A missing key keeps its default: 0, except duration -1 (for ever), lifespan 1
//   and blending GL_ONE / GL_ONE_MINUS_SRC_ALPHA.
// - A numeric key holding anything but a finite <real>/<integer> fails the whole
//   file, as does a key without a value; the last of duplicate keys wins.
// - maxParticles is truncated and clamped to [0, kMaxParticlesCap]; negative
//   lifespan and start size become 0; any negative duration means for ever.
// - A negative finishParticleSize means "end at the start size" (files use -1).
// - Colour components are kept as read; the emitter clamps them to [0, 1].
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace fq {

/// Colour with float channels, nominally 0..1.
struct Color4F {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    /// Exact equality.
    constexpr bool operator==(const Color4F&) const = default;
};

struct ParticleConfig {
    static constexpr int kMaxParticlesCap = 10000;
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    int maxParticles = 0;
    float duration = -1.0f;  ///< Seconds of emission; < 0 = for ever.

    float lifespan = 1.0f;  ///< Seconds.
    float lifespanVariance = 0.0f;

    float angle = 0.0f;  ///< Degrees, counter-clockwise from +x.
    float angleVariance = 0.0f;
    float speed = 0.0f;  ///< Points per second.
    float speedVariance = 0.0f;
    Vec2 gravity;  ///< Points per second squared.
    Vec2 sourcePositionVariance;

    float startSize = 0.0f;
    float startSizeVariance = 0.0f;
    float finishSize = 0.0f;  ///< < 0 = same as the particle's start size.
    float finishSizeVariance = 0.0f;

    float rotationStart = 0.0f;  ///< Degrees.
    float rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f;
    float rotationEndVariance = 0.0f;

    Color4F startColor;
    Color4F startColorVariance;
    Color4F finishColor;
    Color4F finishColorVariance;

    int blendFuncSource = 1;         ///< GL_ONE
    int blendFuncDestination = 771;  ///< GL_ONE_MINUS_SRC_ALPHA

    std::string textureFileName;

    /// Particles per second: maxParticles / lifespan, 0 when either is not positive.
    float emissionRate() const;

    /// Parses a plist held in memory. On failure returns nullopt and sets `error`.
    static std::optional<ParticleConfig> parse(const char* data, std::size_t length, std::string& error);

    /// Reads and parses a file (at most kMaxFileBytes). On failure logs one line
    /// naming the file and the reason, and returns nullopt.
    static std::optional<ParticleConfig> load(const std::string& path);
};

}  // namespace fq
