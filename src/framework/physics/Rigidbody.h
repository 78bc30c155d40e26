#pragma once
// A simulated body. Dynamic bodies move their scene object after each physics step;
// kinematic ones follow their transform and push dynamic ones.
#include <cstdint>

#include <glm/glm.hpp>

#include "framework/core/Component.h"

namespace pm::framework {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    // Keeps the pose; a dynamic body made kinematic stops, and back again starts at rest.
    void setKinematic(bool kinematic);
    bool detectCollisions() const { return detectCollisions_; }
    // Off: the body takes part in no contacts and no triggers.
    void setDetectCollisions(bool detect);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool gravity);
    void setDamping(float linear, float angular);
    // Continuous collision detection for small fast bodies (swept sphere inside the shape).
    void setContinuousCollision(bool on);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    // Impulse and VelocityChange act at once; Force and Acceleration (and torque as a force)
    // act over the next physics step.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

    std::uint64_t physicsHandle() const { return handle_; }

private:
    friend class PhysicsSystem;
    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool useGravity_ = true;
    bool continuous_ = false;
    float linearDamping_ = 0.0f;
    float angularDamping_ = 0.05f;
    std::uint64_t handle_ = 0;
};

}  // namespace pm::framework
