// Breakfast: the boy at the table. Three foods are dragged to his mouth in any
// order (he chews, crumbs gather round his mouth), then the drink, and at last a
// tissue from the pulsing box wipes the crumbs away.
#pragma once

#include <array>

#include "game/routine/RoutineLevel.h"

namespace felquist {

class MRN_level_3 : public RoutineLevel {
public:
    static MRN_level_3* create() { return fq::createWithInit<MRN_level_3>(); }
    static fq::Scene* createScene() { return sceneWith(create()); }
    MRN_level_3();
    bool init() override;

    void touch_ture() { touchGate = false; }
    void first_Sound();
    void hand_indigation();
    /// Ends a bite or a sip: the mouth closes, the gate opens and the next phase unlocks.
    void stop_effect();
    /// The praise burst at the crumbs.
    void complate_partical();

    void onTouchesMoved(const fq::Touches& touches) override;
    void onTouchesEnded(const fq::Touches& touches) override;

    /// 0 nothing in the hand, 1 to 4 the table item, 5 the tissue.
    int currentSelection() const { return selection; }
    int eatenCount() const { return eaten; }
    const char* className() const override { return "MRN_level_3"; }

protected:
    void touchRoom(fq::Vec2 point) override;
    void reopenTouchGate() override { touch_ture(); }
    fq::Scene* restartScene() override { return createScene(); }

private:
    /// Moves the item in the hand; a food or the drink at the mouth is taken.
    void dragItem(fq::Vec2 point);
    void dragTissue(fq::Vec2 point);
    void finish(fq::Vec2 point);

    static const LayoutRow<MRN_level_3> kLayout[];
    static const LayoutRow<MRN_level_3> kLayoutAfterItems[];

    int selection = 0;
    int eaten = 0;  // foods eaten; 4 once the drink is unlocked
    int hintStep = 0;

    fq::Sprite* boy = nullptr;
    fq::Sprite* crumbs = nullptr;
    fq::Sprite* tissueBox = nullptr;
    fq::Sprite* tissue = nullptr;
    std::array<fq::Sprite*, 5> items{};  // 1 to 4; 4 is the drink
    std::array<fq::Vec2, 5> homes{};
};

}  // namespace felquist
