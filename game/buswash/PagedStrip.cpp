#include "game/buswash/PagedStrip.h"

#include "engine/action/Composite.h"
#include "engine/action/Interval.h"
#include "engine/audio/SoundEngine.h"

namespace felquist {

using namespace fq;

void PagedStrip::attach(Node* strip, Sprite* nextArrow, Sprite* previousArrow, const Look& look) {
    strip_ = strip;
    next_ = nextArrow;
    previous_ = previousArrow;
    look_ = look;
    page_ = 0;
    next_->setOpacity(kLit);
    previous_->setOpacity(kDimmed);
}

// Either turn leaves a page behind it, so the arrow pointing back is lit afterwards.
PagedStrip::Turn PagedStrip::turn(Vec2 point) {
    const int last = look_.pages - 1;
    if (next_->getBoundingBox().containsPoint(point) && next_->getOpacity() == kLit) {
        ++page_;
        press(next_);
        previous_->setOpacity(kLit);
        if (page_ == last) next_->setOpacity(kDimmed);
        slide(1.0f);
        return Turn::Next;
    }
    if (previous_->getBoundingBox().containsPoint(point) && previous_->getOpacity() == kLit) {
        --page_;
        press(previous_);
        next_->setOpacity(kLit);
        if (page_ == 0) previous_->setOpacity(kDimmed);
        slide(-1.0f);
        return Turn::Previous;
    }
    return Turn::None;
}

void PagedStrip::press(Sprite* arrow) const {
    SoundEngine::shared().playEffect("button-17.mp3", false, 1.0f, 0.0f, 1.0f);
    arrow->runAction(
        Sequence::create(ScaleTo::create(0.2f, look_.arrowScale * 0.95f), ScaleTo::create(0.2f, look_.arrowScale)));
}

void PagedStrip::slide(float direction) const {
    // From where the strip stands now: the screens' gates outlast the slide, so it has settled.
    const Vec2 at = strip_->getPosition();
    strip_->runAction(MoveTo::create(0.5f, {at.x + direction * look_.nextStep.x, at.y + direction * look_.nextStep.y}));
}

}  // namespace felquist
