#pragma once
// What a particle effect holds while it plays: its emitter and the time since its last burst.
#include <memory>

#include "framework/render/ParticleEffect.h"
#include "platform/render/ParticleEmitter.h"

namespace pm::framework {

struct ParticleEffect::State {
    std::unique_ptr<pm::platform::ParticleEmitter> emitter;
    bool playing = false;
    float sinceBurst = 0.0f;

    void advance(ParticleEffect& effect, float dt);
};

}  // namespace pm::framework
