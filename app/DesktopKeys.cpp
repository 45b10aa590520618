/*
 * Turns two window keys into session-only changes of the host's settings, logs the resulting state
 * and tells the caller whether the key was used.
 */
#include "app/DesktopKeys.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameState.h"

namespace felquist::runner {

bool handleDesktopKey(int keyCode, fq::SettingsStore& store) {
    if (keyCode == kDesktopKeyBanner) {
        // The rate is written before the switch it belongs to, and on each press, even one that
        // turns the banner off.
        store.setForSession(kKeyScaleRate, 0.9f);
        store.setForSession(kKeyBannerTop, !store.getBool(kKeyBannerTop));
        store.setForSession(kKeyViewScale, !store.getBool(kKeyViewScale));
        fq::Log::write(fq::LogPriority::Info, "host", "banner %s (%s), for this run",
                       store.getBool(kKeyViewScale) ? "on" : "off", store.getBool(kKeyBannerTop) ? "top" : "bottom");
        return true;
    }
    if (keyCode == kDesktopKeyMore) {
        store.setForSession(kKeyMoreShow, !store.getBool(kKeyMoreShow));
        fq::Log::write(fq::LogPriority::Info, "host", "more games button %s, for this run",
                       store.getBool(kKeyMoreShow) ? "shown" : "hidden");
        return true;
    }
    return false;
}

}  // namespace felquist::runner
