// Wash level 3: the shared wash rules (WashLevel) on bus 3's row of level data.
#pragma once

#include "game/buswash/WashLevel.h"
#include "game/shell/ScreenClass.h"

namespace felquist {

class WHL_level_3 : public ScreenClass<WHL_level_3, "WHL_level_3", WashLevel> {
public:
    WHL_level_3();
};

}  // namespace felquist
