// Breakfast: the boy at the table. Three foods are dragged to his mouth in any
// order (he chews, crumbs gather round his mouth), then the drink, and at last a
// tissue from the pulsing box wipes the crumbs away.
#pragma once

#include <array>

#include "game/routine/RoutineLevel.h"
#include "game/shell/DragDrop.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class MRN_level_3 : public ScreenClass<MRN_level_3, "MRN_level_3", RoutineLevel> {
public:
    /// What is in the hand: 0 nothing, 1 to 3 a food, 4 the drink, 5 the tissue.
    enum Selection : int { Drink = 4, Tissue = 5 };

    MRN_level_3();
    bool init() override;

    void touch_ture() { touchGate = false; }
    void hand_indigation() override;
    /// Ends a bite or a sip: the mouth closes, the gate opens and the next phase unlocks.
    void stop_effect();
    /// The praise burst at the crumbs.
    using RoutineLevel::complate_partical;
    void complate_partical();

    int currentSelection() const { return drag.held(); }
    /// Foods eaten (1 to 3); 4 once the drink is unlocked.
    int eatenCount() const { return eaten; }

protected:
    void touchRoom(fq::Vec2 point) override;
    void moveInRoom(fq::Vec2 point) override;
    void releaseInRoom(fq::Vec2 point) override;

private:
    /// A food or the drink at the mouth is taken.
    void dragItem(fq::Vec2 point);
    void dragTissue(fq::Vec2 point);
    /// The crumbs are wiped away: the level is complete and nothing can be taken.
    void finish(fq::Vec2 point);

    static const LayoutRow<MRN_level_3> kLayout[];

    DragDrop drag;
    int eaten = 0;
    int hintStep = 0;
    bool drinkSipped = false;  // the drink is never taken again once it reached the mouth

    fq::Sprite* boy = nullptr;
    fq::Sprite* crumbs = nullptr;
    fq::Sprite* tissueBox = nullptr;
    fq::Sprite* tissue = nullptr;
    std::array<fq::Sprite*, 5> items{};  // 1 to 4; 4 is the drink
};

}  // namespace felquist
