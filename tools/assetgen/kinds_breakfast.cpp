// kinds_breakfast.cpp - breakfast in the kitchen. Every picture of the kitchen (the room, chair,
// table, foods, crumbs) is drawn from its SVG source under assets/art/kitchen/; no kind is left here.
#include "kinds.h"

namespace assetgen {

void addBreakfastKinds(KindTable& /*t*/) {}

}  // namespace assetgen
