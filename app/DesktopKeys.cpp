#include "app/DesktopKeys.h"

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameState.h"

namespace felquist::runner {

bool handleDesktopKey(int keyCode, fq::SettingsStore& store) {
    if (keyCode == kDesktopKeyBanner) {
        store.setFloat(kKeyScaleRate, 0.9f);
        store.flush();
        store.setBool(kKeyBannerTop, !store.getBool(kKeyBannerTop));
        store.flush();
        store.setBool(kKeyViewScale, !store.getBool(kKeyViewScale));
        store.flush();
        fq::Log::write(fq::LogPriority::Info, "host", "banner %s (%s)", store.getBool(kKeyViewScale) ? "on" : "off",
                       store.getBool(kKeyBannerTop) ? "top" : "bottom");
        return true;
    }
    if (keyCode == kDesktopKeyMore) {
        store.setBool(kKeyMoreShow, !store.getBool(kKeyMoreShow));
        store.flush();
        fq::Log::write(fq::LogPriority::Info, "host", "more games button %s",
                       store.getBool(kKeyMoreShow) ? "shown" : "hidden");
        return true;
    }
    return false;
}

}  // namespace felquist::runner
