#include "engine/base/Low.h"
#include "engine/scene/High.h"
