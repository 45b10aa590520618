// kinds_school.cpp - packing for school. Every picture of the boy's room (the room, the school
// things, the bag, the title's bag) is drawn from its SVG source under assets/art/schoolroom/; no
// kind is left here.
#include "kinds.h"

namespace assetgen {

void addSchoolKinds(KindTable& /*t*/) {}

}  // namespace assetgen
