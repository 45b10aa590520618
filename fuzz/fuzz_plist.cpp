// The particle file reader on any bytes; what it accepts must also run as an emitter.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/particle/ParticleConfig.h"
#include "engine/particle/ParticleEmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto config = fq::ParticleConfig::parse(reinterpret_cast<const char*>(data), size, error);
    if (!config) return 0;
    fq::ParticleEmitter emitter(std::move(*config));
    for (int frame = 0; frame < 5; ++frame) emitter.update(1.0f / 60.0f, {0.0f, 0.0f});
    return 0;
}
