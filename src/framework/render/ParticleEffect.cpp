/*
 * Plays bursts of particles through a platform emitter that is made anew on each play. The
 * settings are translated once at that point, then everyFrame advances the emitter and decides on
 * looping or ending. Drawing happens elsewhere, from the emitter held in the shared state.
 */
#include "framework/render/ParticleEffect.h"

#include "framework/core/Engine.h"
#include "framework/render/ParticleEffectState.h"

namespace pm::framework {

namespace {

pm::platform::ParticleSettings platformSettings(const ParticleSettings& s, const glm::vec3& up) {
    pm::platform::ParticleSettings p;
    p.direction = up;
    p.coneDegrees = s.coneDegrees;
    p.speedMin = s.speedMin;
    p.speedMax = s.speedMax;
    p.gravity = glm::vec3(0.0f, -s.gravity, 0.0f);
    // Lives vary by a fifth: a lifetime of 2 gives particles lasting from 1.6 to 2 seconds.
    p.lifetimeMin = s.lifetime * 0.8f;
    p.lifetimeMax = s.lifetime;
    p.sizeStart = s.startSize;
    p.sizeEnd = s.endSize;
    p.palette = s.colors;
    p.colourStart = glm::vec4(1.0f);
    // Ordinary particles fade out through alpha, while confetti stays opaque to its end.
    p.colourEnd = glm::vec4(1.0f, 1.0f, 1.0f, s.confetti ? 1.0f : 0.0f);
    if (s.confetti) {
        // Paper strips that tumble as they fall.
        p.shape = glm::vec3(1.0f, 0.15f, 0.6f);
        p.spinMin = 180.0f;
        p.spinMax = 720.0f;
        p.drag = 0.6f;
    }
    return p;
}

}  // namespace

ParticleEffect::ParticleEffect(ParticleSettings s) : settings(std::move(s)), state_(std::make_unique<State>()) {}

ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::onCreate() {
    if (settings.playOnAwake) play();
}

// Replacing the emitter drops particles still in flight from an earlier play. The up axis is read
// only here, so later loop bursts follow the object's position but keep this direction.
void ParticleEffect::play() {
    const glm::vec3 up = transform().up();
    state_->emitter = std::make_unique<pm::platform::ParticleEmitter>(platformSettings(settings, up), settings.seed);
    state_->emitter->burst(settings.burstCount, transform().position());
    state_->playing = true;
    state_->sinceBurst = 0.0f;
}

void ParticleEffect::everyFrame() { state_->advance(*this, engine().time().deltaTime); }

// Only stops new bursts: advance updates the emitter before it tests `playing`, so particles
// already out finish their flight.
void ParticleEffect::stop() { state_->playing = false; }

bool ParticleEffect::isPlaying() const {
    return state_->playing && (settings.loop || (state_->emitter && state_->emitter->aliveCount() > 0));
}

void ParticleEffect::State::advance(ParticleEffect& effect, float dt) {
    if (!emitter) return;
    emitter->update(dt);
    if (!playing) return;
    sinceBurst += dt;
    if (effect.settings.loop && sinceBurst >= effect.settings.lifetime) {
        // Starts again from zero, so any overshoot is dropped: with a lifetime of 1, a burst at
        // 1.02 puts the next one due a full second later.
        sinceBurst = 0.0f;
        emitter->burst(effect.settings.burstCount, effect.transform().position());
    }
    if (!effect.settings.loop && emitter->aliveCount() == 0) playing = false;
}

}  // namespace pm::framework
