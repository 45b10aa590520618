// Desktop stand-ins for what the host app does on a device, on keys of the
// window: B toggles the banner (the host's "viewScale", "banner_pos_top" and
// "scaleRate" keys), M toggles the "more games" button ("isMoreShow"). Each write
// is flushed, as the host does.
#pragma once

namespace fq {
class SettingsStore;
}

namespace felquist::runner {

/// The window's key codes for B and M.
inline constexpr int kDesktopKeyBanner = 'b';
inline constexpr int kDesktopKeyMore = 'm';

/// Acts on a key pressed in the window; true if the key was one of ours.
bool handleDesktopKey(int keyCode, fq::SettingsStore& store);

}  // namespace felquist::runner
