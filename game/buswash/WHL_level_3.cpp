/*
 * Fixes the level number at 3; all other behaviour is inherited.
 */
#include "game/buswash/WHL_level_3.h"

namespace felquist {

WHL_level_3::WHL_level_3() : ScreenClass(3) {}

}  // namespace felquist
