#include "game/shell/DragDrop.h"

#include "engine/action/Interval.h"
#include "engine/scene/Sprite.h"

namespace felquist {

bool isEnabled(const fq::Node* node) { return node && node->getOpacity() == kEnabledOpacity; }

void setEnabled(fq::Node* node, bool enabled) { node->setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity); }

bool meets(const fq::Node* a, const fq::Node* b) { return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox()); }

bool meets(const fq::Node* a, const fq::Rect& box) { return a && a->getBoundingBox().intersectsRect(box); }

fq::Rect boxAround(fq::Vec2 centre, fq::Size size) {
    return {centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height};
}

int stepOpacity(fq::Node* node, int delta) {
    const int next = node->getOpacity() + delta;
    if (next >= 0 && next <= 255) node->setOpacity(next);
    return node->getOpacity();
}

void DragDrop::pick(const Tool& tool) { tool_ = tool; }

bool DragDrop::follow(fq::Vec2 touch) {
    if (tool_.id == 0) return false;
    if (tool_.panelPiece) tool_.panelPiece->setVisible(false);
    if (tool_.inHand) {
        const fq::Vec2 offset = scaled(tool_.handOffset);
        tool_.inHand->setPosition(touch.x + offset.x, touch.y + offset.y);
    }
    if (probe_ && tool_.probeOffset) {
        const fq::Vec2 offset = scaled(*tool_.probeOffset);
        probe_->setPosition(touch.x + offset.x, touch.y + offset.y);
    }
    return true;
}

bool DragDrop::probeMeets(const fq::Node* target) const { return probe_ && meets(probe_, target); }

bool DragDrop::probeMeets(const fq::Rect& box) const { return probe_ && meets(probe_, box); }

bool DragDrop::handMeets(const fq::Node* target) const { return tool_.inHand && meets(tool_.inHand, target); }

void DragDrop::finish() { tool_ = {}; }

bool DragDrop::release() {
    if (tool_.id == 0) return false;
    if (tool_.panelPiece) tool_.panelPiece->setVisible(true);
    if (tool_.inHand && tool_.home) {
        const fq::Vec2 home = scaled(*tool_.home);
        if (tool_.homeDuration > 0.0f) {
            tool_.inHand->runAction(fq::MoveTo::create(tool_.homeDuration, home));
        } else {
            tool_.inHand->setPosition(home);
        }
    }
    tool_ = {};
    return true;
}

void DragDrop::park(fq::Sprite* sprite, fq::Vec2 designPoint) const { sprite->setPosition(scaled(designPoint)); }

}  // namespace felquist
