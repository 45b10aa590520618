// Wrong: base includes scene and the game.
#include "engine/base/Other.h"
#include "engine/scene/High.h"
#include "game/shell/Shell.h"
