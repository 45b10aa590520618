/*
 * Fixes the level number at 4; all other behaviour is inherited.
 */
#include "game/buswash/WHL_level_4.h"

namespace felquist {

WHL_level_4::WHL_level_4() : ScreenClass(4) {}

}  // namespace felquist
