// Plays the bus wash the way a finger does: taps on the tray, drags of the tools
// with the working end over each target, taps on the pump handle. Every finger
// point is checked to lie on the screen, so a target no finger can reach fails.
#pragma once

#include <string>

#include "GameFixture.h"
#include "game/buswash/WashLevel.h"

namespace felquist::test {

class WashTest : public GameTest {
protected:
    static constexpr fq::Vec2 kIconSlots[5] = {{}, {100, 535}, {100, 405}, {100, 275}, {100, 145}};
    static constexpr fq::Vec2 kNextPage{100, 40};
    static constexpr fq::Vec2 kPreviousPage{100, 635};
    static constexpr fq::Vec2 kNextButton{960, 700};

    /// Starts wash level `n` as the level select does, with `whichLevel` 7.
    void startLevel(int n);
    WashLevel* level() const { return screenAs<WashLevel>(); }
    fq::Sprite* sprite(const std::string& image, int nth = 0) const { return findSprite(screen(), image, nth); }

    void move(fq::Vec2 p) { GameTest::move(p.x, p.y); }
    void tapAt(fq::Vec2 p) { tap(p.x, p.y); }
    /// Taps the tray slot where icon `i` lies on its page (1 to 4 on page 1, 5 to 7 on page 2).
    void tapIcon(int i) { tapAt(kIconSlots[i <= 4 ? i : i - 4]); }

    /// Picks up tool `i` where it stands, then rubs with the finger around `finger`
    /// until `done` says so or `maxMoves` moves are spent; lifts the finger unless
    /// `keepHolding`. Returns the moves used.
    template <class Done>
    int rub(int i, fq::Vec2 finger, Done done, int maxMoves = 400, bool keepHolding = false) {
        expectOnScreen(finger);
        const fq::Vec2 at = level()->toolSprite(i)->getPosition();
        expectOnScreen(at);
        down(at.x, at.y);
        int moves = 0;
        while (moves < maxMoves && !done()) {
            const float wiggle = (moves % 2 == 0) ? 3.0f : -3.0f;
            move({finger.x + wiggle, finger.y});
            ++moves;
        }
        if (!keepHolding) up(finger.x, finger.y);
        return moves;
    }

    /// Where the finger must be for the held tool's working end to sit on `target`.
    static fq::Vec2 fingerFor(int tool, fq::Vec2 target);
    /// The pump handle's centre on the screen.
    fq::Vec2 pumpHandlePoint() const;

    /// Plays steps 1 to 7 and the pump through the tray as a child would, paging
    /// down before step 5; stops before the next button.
    void washAll();
    void playStep(int step);
    void pumpTyre();

    static void expectOnScreen(fq::Vec2 p) {
        EXPECT_TRUE(p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768) << "off the screen: " << p.x << ", " << p.y;
    }
};

}  // namespace felquist::test
