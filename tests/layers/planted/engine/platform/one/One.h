// Wrong: one platform includes another.
#include "engine/base/Low.h"
#include "engine/platform/one/One.h"
#include "engine/platform/two/Two.h"
