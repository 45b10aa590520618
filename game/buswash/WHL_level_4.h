// Wash level 4: the shared wash rules (WashLevel) on bus 4's row of level data.
#pragma once

#include "game/buswash/WashLevel.h"

namespace felquist {

class WHL_level_4 : public WashLevel {
public:
    static WHL_level_4* create() { return fq::createWithInit<WHL_level_4>(); }
    static fq::Scene* createScene() { return sceneWith(create()); }
    WHL_level_4() : WashLevel(4) {}
    const char* className() const override { return "WHL_level_4"; }
};

}  // namespace felquist
