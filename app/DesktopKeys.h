// Desktop stand-ins for what the host app does on a device, on keys of the
// window, when play was started with --host-keys: B toggles the banner (the host's
// "viewScale", "banner_pos_top" and "scaleRate" keys), M toggles the "more games"
// button ("isMoreShow"). What they set lasts for the run only: the store keeps it
// for this session and never writes it, so a stray press cannot change later launches.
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
