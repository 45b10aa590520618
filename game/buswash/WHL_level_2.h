// Wash level 2: the shared wash rules (WashLevel) on bus 2's row of level data.
#pragma once

#include "game/buswash/WashLevel.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class WHL_level_2 : public ScreenClass<WHL_level_2, "WHL_level_2", WashLevel> {
public:
    WHL_level_2();
};

}  // namespace felquist
