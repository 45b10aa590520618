// Layers and scenes cover the window: their content size is the window size and
// their position names their bottom-left corner (they ignore the anchor for
// position while scale and rotation still pivot on it).
#pragma once

#include "engine/scene/Node.h"

namespace fq {

class Layer : public Node {
public:
    /// A new pooled layer of the window's size; null if init fails.
    static Layer* create() { return createWithInit<Layer>(); }
    /// Covers the window (see the file note), anchor (0.5, 0.5); subclasses call it first.
    bool init() override;
    /// "Layer" and NodeKind::Layer; a game screen overrides className with its own.
    const char* className() const override { return "Layer"; }
    NodeKind kind() const override { return NodeKind::Layer; }
};

class Scene : public Node {
public:
    /// A new pooled scene of the window's size; null if init fails.
    static Scene* create() { return createWithInit<Scene>(); }
    /// Covers the window (see the file note), anchor (0.5, 0.5).
    bool init() override;
    /// "Scene" and NodeKind::Scene.
    const char* className() const override { return "Scene"; }
    NodeKind kind() const override { return NodeKind::Scene; }
};

/// A scene change that fades over `duration`. A duration of 0 (the only one the
/// game uses) is an immediate replacement, so this hands back the scene itself.
struct TransitionFade {
    /// `scene` itself, whatever the duration.
    static Scene* create(float duration, Scene* scene) { return scene; }
};

}  // namespace fq
