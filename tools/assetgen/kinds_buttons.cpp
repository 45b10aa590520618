// kinds_buttons.cpp - the buttons, labels and the title logo are drawn from their SVG sources
// (assets/art/shell); the group keeps its registration so a new drawn kind has its place.
#include "kinds.h"

namespace assetgen {

void addButtonKinds(KindTable&) {}

}  // namespace assetgen
