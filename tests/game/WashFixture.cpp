/*
 * Turns a step number into the touches and waits that finish it, reading the level's own data to
 * know where to rub and sprite tags or the selected tool to know when to stop. startLevel comes
 * first, because the step and pump helpers ask level() for the running screen. Steps build on each
 * other: step 5 turns the tray page, and steps 6 and 7 tap their icons without turning it.
 */
#include "WashFixture.h"

#include "engine/director/Director.h"
#include "game/buswash/WHL_level_1.h"
#include "game/buswash/WHL_level_2.h"
#include "game/buswash/WHL_level_3.h"
#include "game/buswash/WHL_level_4.h"
#include "game/shell/GameState.h"

namespace felquist::test {

using fq::Vec2;

void WashTest::startLevel(int n) {
    using SceneMaker = fq::Scene* (*)();
    // Slot 0 is a filler so that level n indexes directly; n must be 1 to 4, since 0 would call a
    // null pointer.
    constexpr SceneMaker kScenes[5] = {nullptr, &WHL_level_1::createScene, &WHL_level_2::createScene,
                                       &WHL_level_3::createScene, &WHL_level_4::createScene};
    whichLevel = 7;
    fq::Director::getInstance()->replaceScene(kScenes[n]());
    frames(1);
    ASSERT_NE(level(), nullptr);
}

// Tools 1 and 7 are held away from their working end: with the bus at (535, 275) the finger for
// tool 1 goes to (755, 155).
Vec2 WashTest::fingerFor(int tool, Vec2 target) {
    if (tool == 1) return {target.x + 220, target.y - 120};
    if (tool == 7) return {target.x + 180, target.y - 120};
    return target;
}

Vec2 WashTest::pumpHandlePoint() const {
    return level()->pumpSprite()->convertToWorldSpace(level()->pumpHandleSprite()->getPosition());
}

void WashTest::playStep(int step) {
    WashLevel* wash = level();
    const WashLevelData& data = wash->levelData();
    switch (step) {
        case 1: {
            tapIcon(1);
            wait(0.9f);
            fq::Sprite* dust = sprite(data.dust);
            rub(1, fingerFor(1, data.busAt), [&] { return dust->getTag() == WashLevel::kTagFinished; });
            break;
        }
        case 2:
            tapIcon(2);
            wait(0.9f);
            for (int k = 0; k < 2; ++k) {
                fq::Sprite* tyreDust = sprite("tyre-dust.png", k);
                rub(2, data.tyreAt[k], [&] { return tyreDust->getTag() == WashLevel::kTagFinished; });
                wait(0.6f);
            }
            break;
        case 3:
            tapIcon(3);
            wait(0.9f);
            // Changing the tool ends the step, so the last bubbles may stay unrubbed; bubbles
            // already finished by earlier rubs are skipped.
            for (int n = 0; n < static_cast<int>(data.foamPoints.size()) && wash->selectedTool() == 3; ++n) {
                fq::Sprite* bubble = sprite("Bubble_play.png", n);
                if (bubble->getTag() == WashLevel::kTagFinished) continue;
                rub(3, data.foamPoints[static_cast<std::size_t>(n)],
                    [&] { return bubble->getTag() == WashLevel::kTagFinished || wash->selectedTool() != 3; });
                wait(0.6f);
            }
            break;
        case 4:
            tapIcon(4);
            wait(9.6f);
            break;
        case 5:
            tapAt(kNextPage);
            wait(0.9f);
            tapIcon(5);
            wait(20.6f);
            break;
        case 6:
            tapIcon(6);
            wait(0.9f);
            rub(6, data.busAt, [&] { return wash->selectedTool() != 6; });
            break;
        case 7:
            tapIcon(7);
            wait(0.9f);
            rub(7, fingerFor(7, data.busAt), [&] { return wash->wetBusSprite()->getTag() == WashLevel::kTagPolished; });
            break;
        default:
            break;
    }
    // Outlasts the 0.5 s for which the touch gate stays closed after a tool is released.
    wait(0.6f);
}

void WashTest::pumpTyre() {
    for (int stroke = 0; stroke < 4; ++stroke) {
        // Read anew for each stroke, because the handle's place on screen follows the pump.
        const Vec2 handle = pumpHandlePoint();
        expectOnScreen(handle);
        tapAt(handle);
        wait(1.2f);
    }
}

void WashTest::washAll() {
    for (int step = 1; step <= 7; ++step) playStep(step);
    pumpTyre();
    pumpTyre();
    wait(0.6f);
}

}  // namespace felquist::test
