#include "engine/base/Low.h"
#include "game/routine/Level.h"
#include "game/shell/Shell.h"
