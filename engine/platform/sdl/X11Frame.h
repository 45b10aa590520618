// What SDL does not tell about an X11 window: whether a window manager runs on its
// screen, and the frame that window manager put around it. Off X11 (Wayland, other
// systems, a build without Xlib) there is always taken to be one, and no frame is known.
#pragma once

#include <optional>

struct SDL_Window;

namespace fq::x11 {

/// The thickness of a window manager's frame, in screen coordinates.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

/// Whether a window manager runs on `window`'s X screen (it names its check window on the
/// root window); true when `window` is not on X11.
bool windowManagerRuns(SDL_Window* window);

/// The frame the window manager has put around `window`, once it has said so (the frame
/// extents it sets on the window); nullopt before that, and off X11.
std::optional<FrameExtents> frameExtents(SDL_Window* window);

}  // namespace fq::x11
