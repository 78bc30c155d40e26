/*
 * Copies vectors, quaternions and poses component by component in both directions, the pose
 * versions being built on the other two.
 */
#pragma once
// Conversions between the game's glm values and Bullet's.
#include <LinearMath/btTransform.h>

#include "platform/physics/Pose.h"

namespace pm::platform::bullet {

inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// Bullet's quaternion constructor takes w last, glm's takes it first.
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform toBt(const Pose& pose) {
    return btTransform(toBt(pose.rotation), toBt(pose.position));
}
inline Pose toPose(const btTransform& t) {
    return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

}  // namespace pm::platform::bullet
