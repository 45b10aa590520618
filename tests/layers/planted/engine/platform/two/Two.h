#include "engine/scene/High.h"
