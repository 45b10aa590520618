// The fixture the room-level tests share: a fresh launch with the level's own
// scene in front (`whichLevel` set as the map sets it), and what it shows and plays.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "game/shell/GameState.h"

namespace felquist::test {

template <class Level, int kWhichLevel>
class RoomLevelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        whichLevel = kWhichLevel;
        buildLevel();
    }
    /// A new scene of the level, one frame in.
    void buildLevel() {
        fq::Director::getInstance()->replaceScene(Level::createScene());
        frames(1);
        ASSERT_NE(level(), nullptr);
    }
    Level* level() const { return screenAs<Level>(); }
    fq::Sprite* sprite(const std::string& image, int nth = 0) const { return findSprite(screen(), image, nth); }
    /// The level's particle systems of `file`, in drawing order.
    std::vector<fq::ParticleSystem*> particles(const std::string& file) const {
        std::vector<fq::ParticleSystem*> found;
        for (fq::Node* child : screen()->getChildren()) {
            auto* p = dynamic_cast<fq::ParticleSystem*>(child);
            if (p && p->getFileName() == file) found.push_back(p);
        }
        return found;
    }
};

}  // namespace felquist::test
