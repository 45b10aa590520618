// The boilerplate every screen class shares, written once: `create`, `createScene`,
// the class name the dumps and logs show, and the restart (a new scene of the same
// screen). A screen derives from it with its own type and name:
//
//   class MRN_level_1 : public ScreenClass<MRN_level_1, "MRN_level_1", RoutineLevel> { ... };
#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/base/Ref.h"
#include "game/shell/Screen.h"

namespace felquist {

/// A class name usable as a template argument.
template <std::size_t N>
struct ClassName {
    char text[N];
    constexpr ClassName(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT(google-explicit-constructor)
};

template <class Derived, ClassName Name, class Base = Screen>
class ScreenClass : public Base {
public:
    static Derived* create() { return fq::createWithInit<Derived>(); }
    static fq::Scene* createScene() { return Screen::sceneWith(create()); }

    const char* className() const override { return Name.text; }
    fq::Scene* restartScene() override { return createScene(); }

protected:
    using Base::Base;
};

}  // namespace felquist
