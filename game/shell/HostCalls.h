// The game's calls into the host app: static "()V" methods on two host classes.
// The host may lack any of them; the bridge then skips the call.
#pragma once

namespace felquist {

inline constexpr const char* kAppHostClass = "com/zentravo/Quillomer/AppActivity";
inline constexpr const char* kBusWashHostClass = "com/brovanteq/Haldewyn/AppActivity";

namespace host {
/// Asks the host to load an interstitial ad in advance.
void cacheInterstitial(const char* hostClass = kAppHostClass);
/// The wake-up level's own pre-load call.
void cache_Interstitial();
/// Asks the host to show the interstitial; returns once the host is done.
void showInterstitial();
}  // namespace host

}  // namespace felquist
