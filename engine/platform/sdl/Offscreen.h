// Drawing a scene into an image with no window: the same drawing code the SDL
// window uses, on a software target of the design size.
#pragma once

#include "engine/backend/Backend.h"

namespace fq {

/// Renders `scene` into `out` (1024 x 768 RGBA); false if drawing is unavailable.
bool renderOffscreen(const Node* scene, Image& out);

}  // namespace fq
