// Wash level 2: the shared wash rules (WashLevel) on bus 2's row of level data.
#pragma once

#include "game/buswash/WashLevel.h"

namespace felquist {

class WHL_level_2 : public WashLevel {
public:
    static WHL_level_2* create() { return fq::createWithInit<WHL_level_2>(); }
    static fq::Scene* createScene() { return sceneWith(create()); }
    WHL_level_2() : WashLevel(2) {}
    const char* className() const override { return "WHL_level_2"; }
};

}  // namespace felquist
