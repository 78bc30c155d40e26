#pragma once
// Mirrors the scene's colliders and bodies into the physics world, steps it at the engine's
// fixed step, writes dynamic bodies back to their transforms and delivers trigger and
// collision notices. Reached by components as engine().service<PhysicsSystem>(); when it
// goes before the scene, it withdraws that service.
#include <cstdint>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "framework/core/EngineSystem.h"

namespace pm::framework {

class Collider;
class Engine;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Layer 2 is skipped by default ray casts, like "Ignore Raycast" in common engines.
constexpr std::uint32_t kIgnoreRaycastLayer = 2;
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    void physicsStep(float dt) override;
    void sceneUnloadBegins() override;
    void sceneUnloadEnds() override;

    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e6f,
                                      std::uint32_t layerMask = kDefaultRaycastLayers) const;
    void setLayersCollide(int layerA, int layerB, bool collide);
    void setGravity(const glm::vec3& g);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace pm::framework
