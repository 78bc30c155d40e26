#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/ParticleRandom.h"
#include "platform/render/ParticleSettings.h"
#include "platform/render/RenderIds.h"

namespace pm::platform {

class Renderer;

// A CPU particle system: bursts of particles that fly, fall under gravity, spin, shrink and
// fade, drawn as instances of one small mesh (a quad, a cube, a flat box for confetti), so
// a burst of any size is a single draw.
class ParticleEmitter {
  public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec3 spinAxis;
        float spinDegreesPerSecond;
        float angleDegrees;
        float age;
        float lifetime;
        glm::vec4 tint;
    };

    ParticleEmitter(ParticleSettings settings, std::uint64_t seed);

    void burst(int count, const glm::vec3& origin);
    // Advances every particle by dt seconds and drops the expired ones.
    void update(float dt);
    // Submits the living particles as instances of `mesh`.
    void submit(Renderer& renderer, MeshId mesh) const;

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t aliveCount() const { return particles_.size(); }
    // Size and colour of a particle now.
    float sizeOf(const Particle& particle) const;
    glm::vec4 colourOf(const Particle& particle) const;

  private:
    glm::vec3 randomDirection();

    ParticleSettings settings_;
    ParticleRandom random_;
    std::vector<Particle> particles_;
};

}  // namespace pm::platform
