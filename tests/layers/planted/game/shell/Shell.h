// Wrong: the shell includes a subsystem and the game folder.
#include "engine/scene/High.h"
#include "game/Main.h"
#include "game/routine/Level.h"
