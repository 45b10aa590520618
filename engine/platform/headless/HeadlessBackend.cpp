/*
 * Supplies a fresh sound recorder on request and passes image drawing to the function given at
 * construction.
 */
#include "engine/platform/headless/HeadlessBackend.h"

#include "engine/audio/RecordingSound.h"

namespace fq {

std::unique_ptr<SoundEngine> HeadlessBackend::createSoundEngine() {
    return std::make_unique<RecordingSound>();
}

bool HeadlessBackend::renderToImage(const Node* scene, Image& out) {
    return renderer_ && renderer_(scene, out);
}

}  // namespace fq
