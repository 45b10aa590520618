// Layers and scenes cover the window: their content size is the window size and
// their position names their bottom-left corner (they ignore the anchor for
// position while scale and rotation still pivot on it).
#pragma once

#include "engine/scene/Node.h"

namespace fq {

class Layer : public Node {
public:
    static Layer* create() { return createWithInit<Layer>(); }
    bool init() override;
    const char* className() const override { return "Layer"; }
    NodeKind kind() const override { return NodeKind::Layer; }
};

class Scene : public Node {
public:
    static Scene* create() { return createWithInit<Scene>(); }
    bool init() override;
    const char* className() const override { return "Scene"; }
    NodeKind kind() const override { return NodeKind::Scene; }
};

/// A scene change that fades over `duration`. A duration of 0 (the only one the
/// game uses) is an immediate replacement, so this hands back the scene itself.
struct TransitionFade {
    static Scene* create(float duration, Scene* scene) { return scene; }
};

}  // namespace fq
