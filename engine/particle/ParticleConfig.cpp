/*
 * Turns a plist particle effect into a ParticleConfig. Loading reads the file under a size limit
 * and hands the bytes to the parser, which walks the dict in key/value pairs and writes each known
 * value into a config that starts with its defaults. Four keys have branches of their own; the
 * other known ones go through a table of names and field accessors. Range fixes wait until all
 * pairs are read, so they act on the final value of a duplicated key. The parser reports failure
 * through its error string, and loading logs it.
 */
#include "engine/particle/ParticleConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/SafeFile.h"

namespace fq {
namespace {

using FloatField = float& (*)(ParticleConfig&);

// Ties a key to a captureless lambda returning the field by reference, so one loop can fill plain
// members and nested ones such as gravity.x, which a single pointer to member cannot reach.
struct FloatKey {
    const char* name;
    FloatField field;
};

// A member path, so it cannot be parenthesised.
#define FQ_FIELD(expr) [](ParticleConfig& c) -> float& { return c.expr; }  // NOLINT(bugprone-macro-parentheses)

// Names are matched exactly, case included, by a linear scan. A further float key needs a row
// here, and a fix-up at the end of parse if its range is limited.
const FloatKey kFloatKeys[] = {
    {"duration", FQ_FIELD(duration)},
    {"particleLifespan", FQ_FIELD(lifespan)},
    {"particleLifespanVariance", FQ_FIELD(lifespanVariance)},
    {"angle", FQ_FIELD(angle)},
    {"angleVariance", FQ_FIELD(angleVariance)},
    {"speed", FQ_FIELD(speed)},
    {"speedVariance", FQ_FIELD(speedVariance)},
    {"gravityx", FQ_FIELD(gravity.x)},
    {"gravityy", FQ_FIELD(gravity.y)},
    {"sourcePositionVariancex", FQ_FIELD(sourcePositionVariance.x)},
    {"sourcePositionVariancey", FQ_FIELD(sourcePositionVariance.y)},
    {"startParticleSize", FQ_FIELD(startSize)},
    {"startParticleSizeVariance", FQ_FIELD(startSizeVariance)},
    {"finishParticleSize", FQ_FIELD(finishSize)},
    {"finishParticleSizeVariance", FQ_FIELD(finishSizeVariance)},
    {"rotationStart", FQ_FIELD(rotationStart)},
    {"rotationStartVariance", FQ_FIELD(rotationStartVariance)},
    {"rotationEnd", FQ_FIELD(rotationEnd)},
    {"rotationEndVariance", FQ_FIELD(rotationEndVariance)},
    {"startColorRed", FQ_FIELD(startColor.r)},
    {"startColorGreen", FQ_FIELD(startColor.g)},
    {"startColorBlue", FQ_FIELD(startColor.b)},
    {"startColorAlpha", FQ_FIELD(startColor.a)},
    {"startColorVarianceRed", FQ_FIELD(startColorVariance.r)},
    {"startColorVarianceGreen", FQ_FIELD(startColorVariance.g)},
    {"startColorVarianceBlue", FQ_FIELD(startColorVariance.b)},
    {"startColorVarianceAlpha", FQ_FIELD(startColorVariance.a)},
    {"finishColorRed", FQ_FIELD(finishColor.r)},
    {"finishColorGreen", FQ_FIELD(finishColor.g)},
    {"finishColorBlue", FQ_FIELD(finishColor.b)},
    {"finishColorAlpha", FQ_FIELD(finishColor.a)},
    {"finishColorVarianceRed", FQ_FIELD(finishColorVariance.r)},
    {"finishColorVarianceGreen", FQ_FIELD(finishColorVariance.g)},
    {"finishColorVarianceBlue", FQ_FIELD(finishColorVariance.b)},
    {"finishColorVarianceAlpha", FQ_FIELD(finishColorVariance.a)},
};

#undef FQ_FIELD

// Tests the four XML whitespace characters directly, so the answer does not depend on the locale
// as std::isspace does.
bool isSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// Reads a <real> or <integer> element. Locale-independent; rejects trailing
// junk and values that do not fit a finite double.
bool readNumber(const pugi::xml_node& value, double& out) {
    const std::string_view tag = value.name();
    if (tag != "real" && tag != "integer") return false;
    std::string_view text = value.child_value();
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // One leading plus is dropped after trimming, so " +12 " reaches parseDouble as "12". A lone
    // plus or an element without text ends up empty and is refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    return parseDouble(text, out);
}

// The limit lies a little below the largest float, about 3.4e38, so narrowing cannot overflow. NaN
// fails the comparison too.
bool fitsFloat(double v) {
    return std::fabs(v) <= 3.0e38;
}

bool readInt(const pugi::xml_node& value, int& out) {
    double v = 0.0;
    // The range is tested on the double because casting one that does not fit an int is undefined.
    // Fractions are cut toward zero, so 771.9 gives 771; on failure out is untouched.
    if (!readNumber(value, v) || v < -2147483648.0 || v > 2147483647.0) return false;
    out = static_cast<int>(v);
    return true;
}

std::optional<ParticleConfig> fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return std::nullopt;
}

}  // namespace

float ParticleConfig::emissionRate() const {
    // The negated comparison also catches a NaN lifespan. As an example, 100 particles with a
    // lifespan of 2 seconds give a rate of 50.
    if (maxParticles <= 0 || !(lifespan > 0.0f) || !std::isfinite(lifespan)) return 0.0f;
    return static_cast<float>(maxParticles) / lifespan;
}

std::optional<ParticleConfig> ParticleConfig::parse(const char* data, std::size_t length, std::string& error) {
    if (data == nullptr || length == 0) return fail(error, "empty input");
    if (length > kMaxFileBytes) return fail(error, "larger than " + std::to_string(kMaxFileBytes) + " bytes");

    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(data, length);
    if (!result) {
        return fail(error, std::string("not XML (") + result.description() + " at offset " +
                               std::to_string(result.offset) + ")");
    }
    const pugi::xml_node plist = doc.document_element();
    if (std::strcmp(plist.name(), "plist") != 0) return fail(error, "root element is not <plist>");
    // If the plist has no child element this is a null node, whose name is an empty string, so the
    // next check refuses the file.
    const pugi::xml_node dict = plist.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (std::strcmp(dict.name(), "dict") != 0) return fail(error, "<plist> does not hold a <dict>");

    ParticleConfig config;
    bool sawMaxParticles = false;
    // Held as a double until the end, so a count too large for an int is clamped rather than
    // refused.
    double maxParticlesRaw = 0.0;

    pugi::xml_node node = dict.first_child();
    // Returns the given node itself if it is an element, else the next sibling that is one; null
    // once the siblings run out, which ends the loop.
    auto nextElement = [](pugi::xml_node n) {
        while (n && n.type() != pugi::node_element) n = n.next_sibling();
        return n;
    };
    for (node = nextElement(node); node; node = nextElement(node.next_sibling())) {
        if (std::strcmp(node.name(), "key") != 0) {
            return fail(error, std::string("expected <key> in <dict>, found <") + node.name() + ">");
        }
        const std::string_view key = node.child_value();
        const pugi::xml_node value = nextElement(node.next_sibling());
        // Two keys in a row mean the first has no value. Taking the second key as that value would
        // put the following pairs out of step.
        if (!value || std::strcmp(value.name(), "key") == 0) {
            return fail(error, "key '" + std::string(key) + "' has no value");
        }
        // Stepping onto the value makes the loop's advance land on the following key.
        node = value;

        const auto badNumber = [&] {
            return fail(error, "key '" + std::string(key) + "' needs a finite number, found <" + value.name() + ">");
        };

        if (key == "maxParticles") {
            if (!readNumber(value, maxParticlesRaw)) return badNumber();
            sawMaxParticles = true;
        } else if (key == "blendFuncSource") {
            if (!readInt(value, config.blendFuncSource)) return badNumber();
        } else if (key == "blendFuncDestination") {
            if (!readInt(value, config.blendFuncDestination)) return badNumber();
        } else if (key == "textureFileName") {
            if (std::strcmp(value.name(), "string") != 0) {
                return fail(error, std::string("key 'textureFileName' needs a <string>, found <") + value.name() + ">");
            }
            config.textureFileName = value.child_value();
        } else {
            for (const FloatKey& entry : kFloatKeys) {
                if (key != entry.name) continue;
                double v = 0.0;
                // A number such as 1e39 fits a double but not a float, and fails the file here.
                if (!readNumber(value, v) || !fitsFloat(v)) return badNumber();
                entry.field(config) = static_cast<float>(v);
                break;
            }
            // Unknown keys are skipped without looking at their value.
        }
    }

    if (sawMaxParticles) {
        // Clamping precedes the cast, so the result always fits an int: 250.7 gives 250, 1e12
        // gives 10000 and -5 gives 0.
        const double clamped = std::clamp(maxParticlesRaw, 0.0, static_cast<double>(kMaxParticlesCap));
        config.maxParticles = static_cast<int>(clamped);
    }
    if (config.lifespan < 0.0f) config.lifespan = 0.0f;
    // finishSize gets no such fix, because its negative values carry a meaning.
    if (config.startSize < 0.0f) config.startSize = 0.0f;
    // Zero stays as it is; -0.5 becomes -1.
    if (config.duration < 0.0f) config.duration = -1.0f;
    return config;
}

std::optional<ParticleConfig> ParticleConfig::load(const std::string& path) {
    const auto failLoad = [&](const std::string& reason) -> std::optional<ParticleConfig> {
        Log::error("particle file '%s': %s", path.c_str(), reason.c_str());
        return std::nullopt;
    };

    const ReadResult file = readRegularFile(path, kMaxFileBytes);
    if (file.status == ReadStatus::Missing) return failLoad("cannot open");
    // Other read failures, such as a file over the limit, bring their own reason from the reader.
    if (file.status != ReadStatus::Ok) return failLoad(file.error);
    const std::string& buffer = file.data;

    std::string error;
    std::optional<ParticleConfig> config = parse(buffer.data(), buffer.size(), error);
    // parse knows no path, so its reason is joined to the file name here.
    if (!config) return failLoad(error);
    return config;
}

}  // namespace fq
