/*
 * Makes layers and scenes fill the window through one shared helper, which reads the window size
 * once, so a current stage must exist first.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Stage.h"

namespace fq {

namespace {
void coverWindow(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setContentSize(Stage::current()->winSize());
}
}  // namespace

bool Layer::init() {
    coverWindow(this);
    return true;
}

bool Scene::init() {
    coverWindow(this);
    return true;
}

}  // namespace fq
