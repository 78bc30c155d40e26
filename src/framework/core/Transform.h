#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world values
// derived through the parents. Euler angles are degrees, applied z, then x, then y, and are
// read back in [0, 360).
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pm::framework {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner_; }
    Transform* parent() const;

    // Local values.
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s);

    // World values.
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;
    void setPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 forward() const { return transformDirection({0, 0, 1}); }
    glm::vec3 right() const { return transformDirection({1, 0, 0}); }
    glm::vec3 up() const { return transformDirection({0, 1, 0}); }

    // Grows whenever this transform or one of its parents changes, so systems that mirror
    // transforms (physics, rendering) can tell a move by code from a standing object.
    std::uint64_t changeStamp() const;

    // Conversions shared with tests and the physics bridge.
    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

private:
    friend class SceneObject;
    // `turned` is false for a move alone, which leaves the world rotations below as they were.
    void markChanged(bool turned = true);
    void markWorldDirty(bool turned);

    SceneObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    // The world rotation, kept apart from the matrix: the sheets of the grid move every frame
    // without turning, and their slicing colliders are placed in the world each time.
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool rotationDirty_ = true;
    // Every child's matrix, or rotation, is known to be dirty, and with it everything below.
    mutable bool childMatricesDirty_ = false;
    mutable bool childRotationsDirty_ = false;
    std::uint64_t changeStamp_ = 1;  // of this transform's own last change
};

}  // namespace pm::framework
