// Wash level 1: the shared wash rules (WashLevel) on bus 1's row of level data.
#pragma once

#include "game/buswash/WashLevel.h"

namespace felquist {

class WHL_level_1 : public WashLevel {
public:
    static WHL_level_1* create() { return fq::createWithInit<WHL_level_1>(); }
    static fq::Scene* createScene() { return sceneWith(create()); }
    WHL_level_1() : WashLevel(1) {}
    const char* className() const override { return "WHL_level_1"; }
};

}  // namespace felquist
