// Wrong: a folder the order does not name.
#include "engine/base/Low.h"
