/*
 * Fills in the sound factory alone, leaving the rest of the Platform at its defaults.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/audio/RecordingSound.h"

namespace fq {

Platform headlessPlatform() {
    Platform platform;
    platform.makeSound = [] { return std::make_unique<RecordingSound>(); };
    return platform;
}

}  // namespace fq
