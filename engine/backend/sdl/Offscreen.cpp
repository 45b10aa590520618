// Placeholder until the SDL renderer lands: no offscreen drawing yet.
#include "engine/backend/Offscreen.h"

namespace fq {
bool renderOffscreen(const Node*, Image&) { return false; }
}  // namespace fq
