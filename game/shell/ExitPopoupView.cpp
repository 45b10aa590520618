#include "game/shell/ExitPopoupView.h"

#include "engine/action/Composite.h"
#include "engine/action/Instant.h"
#include "engine/action/Interval.h"
#include "engine/action/Special.h"
#include "engine/audio/SoundEngine.h"
#include "engine/scene/Director.h"
#include "engine/store/SettingsStore.h"
#include "game/Activities.h"
#include "game/shell/GameState.h"
#include "game/shell/ViewScale.h"

namespace felquist {

using namespace fq;

namespace {

// The landscape layout, in the order the pictures are added. The offset is added
// after scaling, in screen units.
struct Item {
    const char* file;
    float x, y, offsetY;
    float scaleX, scaleY;
    bool stretched;  // scaled by sx and sy instead of the fixed scale
};
constexpr Item kLayout[] = {
    {"loading_LandScape_background.png", 512, 384, 0, 1, 1, true},
    {"exit_title_3_2.png", 511, 67, 0, 1, 1, false},
    {"exit_no.png", 906, 394, 0, 0.8f, 0.85f, false},
    {"exit_more.png", 906, 394, -150, 0.8f, 0.85f, false},
    {"exit_yes.png", 906, 394, 150, 0.8f, 0.85f, false},
};

}  // namespace

bool ExitPopoupView::init() {
    if (!Layer::init()) return false;
    computeLayoutScale();
    registerListeners();
    storeBool(kKeyRectAds, true);

    container = Layer::create();
    addChild(container, 10);
    Sprite* sprites[std::size(kLayout)] = {};
    for (std::size_t i = 0; i < std::size(kLayout); ++i) {
        const Item& item = kLayout[i];
        Sprite* sprite = Sprite::create(item.file);
        sprite->setPosition(item.x * scalefactorx, item.y * scalefactory + item.offsetY);
        if (item.stretched) {
            sprite->setScale(scalefactorx, scalefactory);
        } else {
            sprite->setScale(item.scaleX, item.scaleY);
        }
        container->addChild(sprite, 0);
        sprites[i] = sprite;
    }
    backdrop = sprites[0];
    title = sprites[1];
    noButton = sprites[2];
    moreButton = sprites[3];
    yesButton = sprites[4];

    if (!SettingsStore::shared().getBool(kKeyMoreShow)) moreButton->setTexture(std::string());
    TouchOn();
    return true;
}

void ExitPopoupView::TouchOn() { ViewScale::TouchOn(); }

void ExitPopoupView::pressAnimation(Sprite* button, std::function<void()> then) {
    const float scale = button->getScaleX();
    button->runAction(Sequence::create(ScaleTo::create(0.1f, scale - 0.1f),
                                       EaseBackOut::create(ScaleTo::create(0.1f, scale)),
                                       then ? CallFunc::create(std::move(then)) : nullptr));
}

void ExitPopoupView::onTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = container->convertToNodeSpace(touches.front().getLocation());

    if (moreButton->getBoundingBox().containsPoint(p)) {
        pressAnimation(moreButton);
        scheduleOnce([this](float) { more_app(); }, 1.0f, "more_app");
    }
    if (yesButton->getBoundingBox().containsPoint(p) && isExitShow) {
        isExitShow = false;
        pressAnimation(yesButton);
        storeBool(kKeyRectAds, false);
        SoundEngine::shared().stopAllEffects();
        Director::getInstance()->replaceScene(TransitionFade::create(0.0f, createMapScene()));
    } else if (noButton->getBoundingBox().containsPoint(p) && isExitShow) {
        isExitShow = false;
        pressAnimation(noButton, [this] { removeFromParent(); });
        storeBool(kKeyRectAds, false);
        removeFromParent();
    }
}

void ExitPopoupView::onExit() {
    Screen::onExit();
    isExitShow = false;
}

void ExitPopoupView::onBackKey() { SoundEngine::shared().stopAllEffects(); }

}  // namespace felquist
