/*
 * Moves a held tool with the finger and supplies small state and overlap tests on sprites. pick()
 * stores a copy of the tool, follow() moves its sprite and the probe, and then either release()
 * puts things back or finish() simply lets go. A tool id of 0 means that nothing is held.
 */
#include "game/shell/DragDrop.h"

#include "engine/action/Interval.h"
#include "engine/scene/Sprite.h"

namespace felquist {

bool isEnabled(const fq::Node* node) {
    // Enabled is one exact opacity, so fading a sprite to another value also disables it. A null
    // node counts as disabled.
    return node && node->getOpacity() == kEnabledOpacity;
}

void setEnabled(fq::Node* node, bool enabled) {
    node->setOpacity(enabled ? kEnabledOpacity : kDisabledOpacity);
}

bool meets(const fq::Node* a, const fq::Node* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

bool meets(const fq::Node* a, const fq::Rect& box) {
    return a && a->getBoundingBox().intersectsRect(box);
}

bool hitsShown(const fq::Node* node, fq::Vec2 point) {
    if (!node) return false;
    const fq::Rect box = node->getBoundingBox();
    // A sprite scaled to nothing has an empty box and counts as gone; the visible flag is not
    // looked at.
    return box.size.width > 0.0f && box.size.height > 0.0f && box.containsPoint(point);
}

int stepOpacity(fq::Node* node, int delta) {
    const int next = node->getOpacity() + delta;
    // A step past either end is refused, not clamped: 250 plus 10 stays at 250.
    if (next >= 0 && next <= 255) node->setOpacity(next);
    return node->getOpacity();
}

void DragDrop::pick(const Tool& tool) {
    heldTool = tool;
}

bool DragDrop::follow(fq::Vec2 touch) {
    if (heldTool.id == 0) return false;
    if (heldTool.panelPiece) heldTool.panelPiece->setVisible(false);
    if (heldTool.inHand) {
        const fq::Vec2 offset = scaled(heldTool.handOffset);
        heldTool.inHand->setPosition(touch.x + offset.x, touch.y + offset.y);
    }
    if (probeSprite && heldTool.probeOffset) {
        const fq::Vec2 offset = scaled(*heldTool.probeOffset);
        probeSprite->setPosition(touch.x + offset.x, touch.y + offset.y);
    }
    return true;
}

bool DragDrop::probeMeets(const fq::Node* target) const {
    return probeSprite && meets(probeSprite, target);
}

bool DragDrop::probeMeets(const fq::Rect& box) const {
    return probeSprite && meets(probeSprite, box);
}

// Unlike release(), this leaves the panel piece hidden and the held sprite where it is.
void DragDrop::finish() {
    heldTool = {};
}

bool DragDrop::release() {
    if (heldTool.id == 0) return false;
    if (heldTool.panelPiece) heldTool.panelPiece->setVisible(true);
    // A tool without a home stays where it was let go; with a homeDuration of 0 it jumps home at
    // once.
    if (heldTool.inHand && heldTool.home) {
        const fq::Vec2 home = scaled(*heldTool.home);
        if (heldTool.homeDuration > 0.0f) {
            heldTool.inHand->runAction(fq::MoveTo::create(heldTool.homeDuration, home));
        } else {
            heldTool.inHand->setPosition(home);
        }
    }
    heldTool = {};
    return true;
}

void DragDrop::park(fq::Sprite* sprite, fq::Vec2 designPoint) const {
    sprite->setPosition(scaled(designPoint));
}

}  // namespace felquist
