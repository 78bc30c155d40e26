#include "framework/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "framework/core/SceneObject.h"

namespace pm::framework {

namespace {

float wrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

namespace {

// One count for all transforms: a transform's stamp is the newest among its own and its
// parents', so a change reaches the descendants without a visit to each.
std::uint64_t lastStamp = 1;

}  // namespace

std::uint64_t Transform::changeStamp() const {
    std::uint64_t stamp = changeStamp_;
    for (const SceneObject* p = owner_.parent(); p; p = p->parent()) stamp = std::max(stamp, p->transform().changeStamp_);
    return stamp;
}

namespace {

// The inverse of the world matrix and rotation last asked for, kept while that transform and
// its parents stay as they were: placing the many children of one parent in world space (the
// sheets of the grid, the parts of the pool) then inverts the parent once, not once per child.
// A change anywhere up the line grows the stamp, so a stale entry is never matched.
struct KeptInverse {
    const Transform* of = nullptr;
    std::uint64_t stamp = 0;
    bool hasMatrix = false;
    bool hasRotation = false;
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

KeptInverse kept;

KeptInverse& keptFor(const Transform& t) {
    const std::uint64_t stamp = t.changeStamp();
    if (kept.of != &t || kept.stamp != stamp) {
        kept.of = &t;
        kept.stamp = stamp;
        kept.hasMatrix = false;
        kept.hasRotation = false;
    }
    return kept;
}

// A world matrix only ever translates, turns and scales, so the cheaper affine inverse holds.
void keepMatrix(KeptInverse& k, const Transform& t) {
    if (!k.hasMatrix) {
        k.matrix = glm::affineInverse(t.localToWorldMatrix());
        k.hasMatrix = true;
    }
}

void keepRotation(KeptInverse& k, const Transform& t) {
    if (!k.hasRotation) {
        k.rotation = glm::inverse(t.rotation());
        k.hasRotation = true;
    }
}

const glm::mat4& inverseMatrixOf(const Transform& t) {
    KeptInverse& k = keptFor(t);
    keepMatrix(k, t);
    return k.matrix;
}

const glm::quat& inverseRotationOf(const Transform& t) {
    KeptInverse& k = keptFor(t);
    keepRotation(k, t);
    return k.rotation;
}

const KeptInverse& inverseOf(const Transform& t) {
    KeptInverse& k = keptFor(t);
    keepMatrix(k, t);
    keepRotation(k, t);
    return k;
}

}  // namespace

// A new transform may take a dead one's address, and with it an equal stamp.
Transform::~Transform() {
    if (kept.of == this) kept.of = nullptr;
}

void Transform::markChanged(bool turned) {
    changeStamp_ = ++lastStamp;
    markWorldDirty(turned);
}

void Transform::markWorldDirty(bool turned) {
    // A world matrix or rotation is only worked out after its parent's, so below a transform
    // whose value is dirty every one is dirty already.
    if (worldDirty_ && (rotationDirty_ || !turned)) return;
    worldDirty_ = true;
    if (turned) rotationDirty_ = true;
    // A body moved step after step, with nothing reading its children in between, visits
    // them only the first time.
    if (childMatricesDirty_ && (childRotationsDirty_ || !turned)) return;
    for (const auto& child : owner_.children()) child->transform().markWorldDirty(turned);
    childMatricesDirty_ = true;
    if (turned) childRotationsDirty_ = true;
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markChanged(false);
}

void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markChanged();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markChanged(false);  // a world rotation does not depend on scale
}

glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }

void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Translation, rotation and scale put together directly: the same numbers as the three
        // matrices multiplied, without the multiplications.
        glm::mat4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = glm::vec4(localPosition_, 1.0f);
        const Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        worldDirty_ = false;
        if (p) p->childMatricesDirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return inverseMatrixOf(*this); }

glm::vec3 Transform::position() const {
    if (!worldDirty_) return glm::vec3(world_[3]);
    const Transform* p = parent();
    if (!p) return localPosition_;
    // Only the last column of the world matrix, summed in the order the whole product sums it;
    // the local matrix's last column is the local position and a w of one.
    const glm::mat4& m = p->localToWorldMatrix();
    return glm::vec3(m[0] * localPosition_.x + m[1] * localPosition_.y + m[2] * localPosition_.z + m[3] * 1.0f);
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    if (rotationDirty_) {
        const Transform* p = parent();
        worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
        if (p) p->childRotationsDirty_ = false;
    }
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parent();
    setLocalRotation(p ? inverseRotationOf(*p) * world : world);
}

void Transform::setPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    if (const Transform* p = parent()) {
        const KeptInverse& k = inverseOf(*p);
        localPosition_ = glm::vec3(k.matrix * glm::vec4(world, 1.0f));
        localRotation_ = glm::normalize(k.rotation * rotation);
    } else {
        localPosition_ = world;
        localRotation_ = glm::normalize(rotation);
    }
    markChanged();
}

glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(inverseMatrixOf(*this) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector: z first, then x, then y.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; the middle row gives x and z, the last column gives y.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float r12 = m[2][1];
    const float sx = glm::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

}  // namespace pm::framework
