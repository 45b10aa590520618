/*
 * Fixes the level number at 2; all other behaviour is inherited.
 */
#include "game/buswash/WHL_level_2.h"

namespace felquist {

WHL_level_2::WHL_level_2() : ScreenClass(2) {}

}  // namespace felquist
