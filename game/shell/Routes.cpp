/*
 * Keeps the one installed route table and turns activity numbers into scenes or read-ahead
 * requests. Lookups go through findActivity(), so starting an activity and preloading it agree on
 * which numbers have a screen.
 */
#include "game/shell/Routes.h"

#include "engine/director/Director.h"
#include "engine/director/Preload.h"
#include "game/shell/HostCalls.h"

namespace felquist {
namespace {

// Built on first use with empty spans and null functions, so a lookup before installRoutes() finds
// nothing instead of failing.
Routes& installed() {
    static Routes routes{};
    return routes;
}

}  // namespace

void installRoutes(const Routes& routes) {
    installed() = routes;
}

// The first entry with the number decides. One without a createScene function counts as having no
// screen, which sends startActivity() to the map.
const Activity* findActivity(int number) {
    for (const Activity& a : installed().activities) {
        if (a.number == number) return a.createScene ? &a : nullptr;
    }
    return nullptr;
}

void startActivity(int number) {
    fq::Director* director = fq::Director::getInstance();
    const Activity* activity = findActivity(number);
    if (!activity) {
        director->replaceScene(createMapScene());
        return;
    }
    // The host call returns once the host is done, so the next scene is not built until then.
    if (activity->interstitialFirst) host::showInterstitial();
    director->replaceScene(activity->createScene());
}

// Null before the routes are installed; the director ignores a null scene.
fq::Scene* createTitleScene() {
    const Routes& routes = installed();
    return routes.createTitleScene ? routes.createTitleScene() : nullptr;
}

fq::Scene* createMapScene() {
    const Routes& routes = installed();
    return routes.createMapScene ? routes.createMapScene() : nullptr;
}

void readMapAhead() {
    const Routes& routes = installed();
    fq::Preload::shared().start(routes.mapPictures, routes.mapParticleFiles);
}

void readClosingMapAhead() {
    const Routes& routes = installed();
    // The strings must be held here because the list below borrows their c_str() pointers. The
    // vector is complete before any pointer is taken and does not change afterwards.
    const std::vector<std::string> closing =
        routes.closingPictures ? routes.closingPictures() : std::vector<std::string>{};
    std::vector<const char*> pictures(routes.mapPictures.begin(), routes.mapPictures.end());
    for (const std::string& name : closing) pictures.push_back(name.c_str());
    fq::Preload::shared().start(pictures, routes.mapParticleFiles);
}

void readActivityAhead(int number) {
    if (const Activity* activity = findActivity(number)) {
        fq::Preload::shared().start(activity->pictures, activity->particleFiles);
    }
}

}  // namespace felquist
