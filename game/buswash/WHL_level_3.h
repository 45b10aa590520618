// Wash level 3: the shared wash rules (WashLevel) on bus 3's row of level data.
#pragma once

#include "game/buswash/WashLevel.h"

namespace felquist {

class WHL_level_3 : public WashLevel {
public:
    static WHL_level_3* create() { return fq::createWithInit<WHL_level_3>(); }
    static fq::Scene* createScene() { return sceneWith(create()); }
    WHL_level_3() : WashLevel(3) {}
    const char* className() const override { return "WHL_level_3"; }
};

}  // namespace felquist
