// The headless platform: no window, no render target and no audio device. Input arrives
// from the caller (tests, the scenario runner) straight into the director's queue; sound is
// the silent recorder; the view's frame is the design size. Whoever wants pictures takes
// them with an off-screen target of its own (engine/backend/RenderTarget.h).
#pragma once

#include "engine/backend/Platform.h"

namespace fq {

/// The headless platform's pieces: a new silent recorder (RecordingSound) at each launch, and
/// nothing else.
Platform headlessPlatform();

}  // namespace fq
