#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace fq {

namespace {
void coverWindow(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setContentSize(Director::getInstance()->getWinSize());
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
