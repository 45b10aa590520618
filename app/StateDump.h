// The state dump of a scripted run: one JSON object with what the game shows,
// hears and stores at this moment. Every key is always present, in a fixed order,
// so dumps of two runs can be compared line by line.
#pragma once

#include <nlohmann/json.hpp>

namespace fq {
class HostRecorder;
class Node;
class RecordingSound;
class Scene;
}  // namespace fq

namespace felquist::runner {

using Json = nlohmann::ordered_json;

/// Frame interval of virtual time.
inline constexpr double kFrameSeconds = 1.0 / 60.0;

/// Rounded to 4 decimal places; -0 becomes 0.
double round4(double value);

/// One node and its subtree, children in drawing order.
Json dumpNode(const fq::Node& node);

/// Class of the screen a scene holds at z 0 (the first one in drawing order), or null.
Json screenClass(const fq::Scene* scene);

struct DumpSources {
    unsigned long long frames = 0;              // frames the runner has run
    const fq::HostRecorder* host = nullptr;     // null: no host calls
    const fq::RecordingSound* sound = nullptr;  // null: no sounds, music "none"
};

/// The whole dump, read from the director, the store, the game's variables and the log.
Json dumpState(const DumpSources& sources);

}  // namespace felquist::runner
