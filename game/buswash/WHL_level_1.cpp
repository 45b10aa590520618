/*
 * Fixes the level number at 1; all other behaviour is inherited.
 */
#include "game/buswash/WHL_level_1.h"

namespace felquist {

WHL_level_1::WHL_level_1() : ScreenClass(1) {}

}  // namespace felquist
