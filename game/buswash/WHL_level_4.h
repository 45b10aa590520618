// Wash level 4: the shared wash rules (WashLevel) on bus 4's row of level data.
#pragma once

#include "game/buswash/WashLevel.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class WHL_level_4 : public ScreenClass<WHL_level_4, "WHL_level_4", WashLevel> {
public:
    WHL_level_4();
};

}  // namespace felquist
