/*
 * Forwards ad requests to static host methods; cacheInterstitial lets its caller choose the class,
 * while the other two use kAppHostClass.
 */
#include "game/shell/HostCalls.h"

#include "engine/host/HostBridge.h"

namespace felquist::host {

void cacheInterstitial(const char* hostClass) {
    fq::HostBridge::shared().callStaticVoid(hostClass, "cacheInterstitial");
}

void cache_Interstitial() {
    fq::HostBridge::shared().callStaticVoid(kAppHostClass, "cache_Interstitial");
}

void showInterstitial() {
    fq::HostBridge::shared().callStaticVoid(kAppHostClass, "showInterstitial");
}

}  // namespace felquist::host
