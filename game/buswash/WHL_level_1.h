// Wash level 1: the shared wash rules (WashLevel) on bus 1's row of level data.
#pragma once

#include "game/buswash/WashLevel.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class WHL_level_1 : public ScreenClass<WHL_level_1, "WHL_level_1", WashLevel> {
public:
    WHL_level_1();
};

}  // namespace felquist
