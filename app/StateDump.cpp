/*
 * Builds the JSON dump by reading the director, the settings store, the game's variables and the
 * captured log, plus the host and sound recorders passed in through `DumpSources`. `dumpState`
 * assembles the top-level object, and `dumpNode` calls itself down the scene tree to fill the last
 * key. Keys come out in the order they are assigned, because `Json` is an ordered type, so moving
 * an assignment changes the output. Fractional values go through `round4`, which keeps tiny float
 * differences out of a comparison.
 */
#include "app/StateDump.h"

#include <cmath>

#include "engine/audio/RecordingSound.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/host/HostBridge.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameState.h"

namespace felquist::runner {
namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new kind. Until it gets a case, such a kind is written as "Node".
const char* kindName(fq::NodeKind kind) {
    switch (kind) {
        case fq::NodeKind::Scene:
            return "Scene";
        case fq::NodeKind::Layer:
            return "Layer";
        case fq::NodeKind::Sprite:
            return "Sprite";
        case fq::NodeKind::Particles:
            return "Particles";
        case fq::NodeKind::ProgressBar:
            return "ProgressBar";
        case fq::NodeKind::Node:
            break;
    }
    return "Node";
}

// Floats widen to double on the way in: 0.1f arrives as about 0.100000001 and is written as 0.1.
Json number(double v) {
    return round4(v);
}

// Flattened to [x, y, width, height], each part rounded on its own.
Json rect(const fq::Rect& r) {
    return Json::array({number(r.origin.x), number(r.origin.y), number(r.size.width), number(r.size.height)});
}

// An empty name becomes null, so "no file" can't be confused with a file name.
Json fileOrNull(const std::string& file) {
    return file.empty() ? Json(nullptr) : Json(file);
}

// "none" is also what `dumpState` writes when there is no sound recorder.
const char* musicStateName(fq::RecordingSound::MusicState state) {
    switch (state) {
        case fq::RecordingSound::MusicState::Playing:
            return "playing";
        case fq::RecordingSound::MusicState::Paused:
            return "paused";
        case fq::RecordingSound::MusicState::Stopped:
            return "stopped";
        case fq::RecordingSound::MusicState::None:
            break;
    }
    return "none";
}

// The keys are spelled exactly like the variables and form part of the dump's format; renaming or
// reordering them makes new dumps differ from older ones.
Json globals() {
    Json g = Json::object();
    g["whichLevel"] = whichLevel;
    g["isExitShow"] = isExitShow;
    g["level_Complate"] = level_Complate;
    g["drees_up_1"] = drees_up_1;
    g["drees_up_2"] = drees_up_2;
    g["drees_up_3"] = drees_up_3;
    g["drees_up_4"] = drees_up_4;
    g["dressup_int"] = dressup_int;
    g["layer_bool"] = layer_bool;
    g["isFromMainScreen"] = isFromMainScreen;
    g["selectedBoxInt"] = selectedBoxInt;
    g["selectedCoverInt"] = selectedCoverInt;
    g["selectedSpoonFork"] = selectedSpoonFork;
    g["selectedBottleInt"] = selectedBottleInt;
    g["selectedFruitInt"] = selectedFruitInt;
    g["selectedBurgerInt"] = selectedBurgerInt;
    g["selectedCookieInt"] = selectedCookieInt;
    g["selectedStickerInt"] = selectedStickerInt;
    return g;
}

Json store() {
    Json s = Json::object();
    for (const fq::SettingsStore::Entry& e : fq::SettingsStore::shared().entries()) {
        std::visit(
            [&](auto v) {
                // Decided at compile time for each type the variant can hold: floats are rounded,
                // and other types keep their own JSON type.
                if constexpr (std::is_same_v<decltype(v), float>) {
                    s[e.key] = number(v);
                } else {
                    s[e.key] = v;
                }
            },
            e.value);
    }
    return s;
}

}  // namespace

// For example, 1.23456 scales to 12345.6, rounds to 12346 and returns 1.2346. Infinities and NaN
// are returned unchanged.
double round4(double value) {
    if (!std::isfinite(value)) return value;
    const double r = std::round(value * 10000.0) / 10000.0;
    // -0.00001 rounds to -0.0, which compares equal to 0.0 and so is returned as plain 0.0,
    // without the sign.
    return r == 0.0 ? 0.0 : r;
}

Json dumpNode(const fq::Node& node) {
    Json j = Json::object();
    const fq::NodeKind kind = node.kind();
    j["type"] = kindName(kind);
    j["class"] = node.className();

    // Both start as null and are written for every kind, so a plain node still has the two keys. A
    // failed cast leaves null as well.
    Json image = nullptr;
    Json file = nullptr;
    if (kind == fq::NodeKind::Sprite) {
        if (const auto* s = dynamic_cast<const fq::Sprite*>(&node)) image = fileOrNull(s->getFileName());
    } else if (kind == fq::NodeKind::ProgressBar) {
        if (const auto* p = dynamic_cast<const fq::ProgressBar*>(&node)) image = fileOrNull(p->getFileName());
    } else if (kind == fq::NodeKind::Particles) {
        if (const auto* p = dynamic_cast<const fq::ParticleSystem*>(&node)) file = fileOrNull(p->getFileName());
    }
    j["image"] = image;
    j["file"] = file;

    j["tag"] = node.getTag();
    j["z"] = node.getLocalZOrder();
    j["x"] = number(node.getPositionX());
    j["y"] = number(node.getPositionY());
    const fq::Vec2 anchor = node.getAnchorPoint();
    j["anchor"] = Json::array({number(anchor.x), number(anchor.y)});
    const fq::Size size = node.getContentSize();
    j["size"] = Json::array({number(size.width), number(size.height)});
    j["scale_x"] = number(node.getScaleX());
    j["scale_y"] = number(node.getScaleY());
    j["rotation"] = number(node.getRotation());
    j["opacity"] = node.getOpacity();
    j["visible"] = node.isVisible();
    j["bbox"] = rect(node.getBoundingBox());
    // Maps the content rectangle, placed at the node's own origin, through the node-to-world
    // transform, so the scale, rotation and position of its ancestors count too.
    j["world_bbox"] = rect(node.nodeToWorldTransform().applyRect({0, 0, size.width, size.height}));
    j["actions"] = node.getNumberOfRunningActions();
    // Particle nodes alone carry this key, placed between "actions" and "children".
    if (kind == fq::NodeKind::Particles) {
        const auto* p = dynamic_cast<const fq::ParticleSystem*>(&node);
        j["active"] = p != nullptr && p->isActive();
    }
    if (kind == fq::NodeKind::ProgressBar) {
        const auto* p = dynamic_cast<const fq::ProgressBar*>(&node);
        j["percentage"] = number(p ? p->getPercentage() : 0.0);
    }
    Json children = Json::array();
    // Recursion goes as deep as the tree, and the array keeps the order of `getChildren()`.
    for (const fq::Node* child : node.getChildren()) children.push_back(dumpNode(*child));
    j["children"] = std::move(children);
    return j;
}

// Children at other z orders are passed over; a null scene, or one with no child at z 0, gives
// null.
Json screenClass(const fq::Scene* scene) {
    if (!scene) return nullptr;
    for (const fq::Node* child : scene->getChildren()) {
        if (child->getLocalZOrder() == 0) return child->className();
    }
    return nullptr;
}

Json dumpState(const DumpSources& sources) {
    fq::Director* director = fq::Director::getInstance();
    // After the end the scene is treated as null, which makes both "scene" and "tree" null while
    // the other keys are still filled.
    const fq::Scene* scene = director->hasEnded() ? nullptr : director->getRunningScene();

    Json j = Json::object();
    // Derived from the frame count rather than summed, so no error builds up: 90 frames give 1.5,
    // and 1 frame gives 0.0167.
    j["time"] = round4(static_cast<double>(sources.frames) * kFrameSeconds);
    j["frame"] = sources.frames;
    j["scene"] = screenClass(scene);
    j["globals"] = globals();
    j["store"] = store();
    j["input_enabled"] = director->getEventDispatcher()->isEnabled();
    j["running"] = !director->hasEnded();

    Json calls = Json::array();
    if (sources.host) {
        for (const fq::HostRecorder::Call& c : sources.host->calls()) {
            calls.push_back(Json{{"time", round4(c.time)}, {"class", c.classPath}, {"method", c.method}});
        }
    }
    j["host_calls"] = std::move(calls);

    Json sounds = Json::array();
    // These defaults stand when there is no sound recorder; otherwise the values are overwritten
    // in place, which keeps the key order.
    Json music = Json{{"file", nullptr}, {"state", "none"}, {"volume", 1.0}};
    if (sources.sound) {
        for (const fq::RecordingSound::EffectCall& e : sources.sound->effects()) {
            sounds.push_back(
                Json{{"time", round4(e.time)}, {"op", e.op}, {"file", fileOrNull(e.file)}, {"loop", e.loop}});
        }
        music["file"] = fileOrNull(sources.sound->musicFile());
        music["state"] = musicStateName(sources.sound->musicState());
        music["volume"] = round4(sources.sound->musicVolume());
    }
    j["sounds"] = std::move(sounds);
    j["music"] = std::move(music);

    j["log"] = fq::Log::captured();
    j["tree"] = scene ? dumpNode(*scene) : Json(nullptr);
    return j;
}

}  // namespace felquist::runner
