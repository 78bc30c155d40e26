/*
 * Creates particles in bursts, moves them each update and submits the living ones as mesh
 * instances. A particle's random values are fixed when it is born, while its size and colour are
 * worked out from its age whenever they are asked for.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Renderer.h"

namespace pm::platform {

ParticleEmitter::ParticleEmitter(ParticleSettings settings, std::uint64_t seed)
    : settings_(std::move(settings)), random_(seed) {}

glm::vec3 ParticleEmitter::randomDirection() {
    // Uniform over the cone's cap: cos(theta) uniform between cos(cone) and 1.
    glm::vec3 axis = glm::normalize(settings_.direction);
    // With the default 35 degrees the cosine lies between about 0.82 and 1.
    float cosTheta = random_.range(std::cos(glm::radians(settings_.coneDegrees)), 1.0f);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random_.range(0.0f, glm::two_pi<float>());
    // The helper must not be parallel to the axis, or the cross product is zero and cannot be
    // normalised; x takes over within about 26 degrees of vertical.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    glm::vec3 v = glm::cross(axis, u);
    return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleEmitter::burst(int count, const glm::vec3& origin) {
    for (int i = 0; i < count; ++i) {
        Particle particle{};
        particle.position = origin;
        particle.velocity =
            randomDirection() * random_.range(settings_.speedMin, settings_.speedMax);
        glm::vec3 axis(random_.range(-1, 1), random_.range(-1, 1), random_.range(-1, 1));
        particle.spinAxis = glm::length(axis) > 1e-3f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
        particle.spinDegreesPerSecond = random_.range(settings_.spinMin, settings_.spinMax);
        particle.angleDegrees = random_.range(0.0f, 360.0f);
        // The floor keeps sizeOf() and colourOf() from dividing by zero.
        particle.lifetime =
            std::max(random_.range(settings_.lifetimeMin, settings_.lifetimeMax), 1e-3f);
        particle.tint = glm::vec4(1.0f);
        if (!settings_.palette.empty()) {
            // range() can return its upper end, so with three colours a draw of 3.0 is held to
            // index 2.
            auto pick = std::min<std::size_t>(
                std::size_t(random_.range(0.0f, float(settings_.palette.size()))),
                settings_.palette.size() - 1);
            particle.tint = settings_.palette[pick];
        }
        particles_.push_back(particle);
    }
}

void ParticleEmitter::update(float dt) {
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity; a long step stops the particle instead of
    // reversing it.
    float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    for (Particle& particle : particles_) {
        particle.velocity = (particle.velocity + settings_.gravity * dt) * keep;
        particle.position += particle.velocity * dt;
        particle.angleDegrees += particle.spinDegreesPerSecond * dt;
        particle.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleEmitter::sizeOf(const Particle& particle) const {
    float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return settings_.sizeStart + (settings_.sizeEnd - settings_.sizeStart) * t;
}

glm::vec4 ParticleEmitter::colourOf(const Particle& particle) const {
    float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    return particle.tint *
           (settings_.colourStart + (settings_.colourEnd - settings_.colourStart) * t);
}

void ParticleEmitter::submit(Renderer& renderer, MeshId mesh) const {
    for (const Particle& particle : particles_) {
        glm::mat4 model = glm::translate(glm::mat4(1.0f), particle.position);
        model = glm::rotate(model, glm::radians(particle.angleDegrees), particle.spinAxis);
        // Applied to the mesh in reverse order: scaled along its own axes, then spun about its
        // origin, then moved into place.
        model = glm::scale(model, settings_.shape * sizeOf(particle));
        renderer.submit(mesh, model, colourOf(particle));
    }
}

}  // namespace pm::platform
