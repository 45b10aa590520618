/*
 * Gives callers a sound engine that needs no audio device, and passes image requests on to
 * renderOffscreen.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/audio/RecordingSound.h"
#include "engine/backend/Offscreen.h"

namespace fq {

// Each call makes a separate recorder, owned by the caller; the backend keeps no pointer to it.
std::unique_ptr<SoundEngine> HeadlessBackend::createSoundEngine() { return std::make_unique<RecordingSound>(); }

bool HeadlessBackend::renderToImage(const Node* scene, Image& out) { return renderOffscreen(scene, out); }

}  // namespace fq
