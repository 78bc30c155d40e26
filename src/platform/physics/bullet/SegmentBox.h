#pragma once
// How near a segment comes to a box about the origin, the box's own frame.
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCapsuleShape;

namespace pm::platform::bullet {

// A capsule's core, the segment start + t along for t in [0, 1].
struct CoreSegment {
    btVector3 start;
    btVector3 along;
};

// The core of a capsule at `capsulePose`, in the frame of a box at `boxPose`.
CoreSegment capsuleCoreInBox(const btCapsuleShape& capsule, const btTransform& capsulePose,
                             const btTransform& boxPose);

// Squared distance from a point to the box with half sizes h; zero inside.
btScalar boxDistance2(const btVector3& q, const btVector3& h);

// Where along the segment p + t d, t in [0, 1], it comes nearest the box, with the squared
// distance there in `best2`. Between the places where it crosses the planes of the box's faces
// each axis adds a fixed quadratic, so each stretch has its nearest point in closed form.
btScalar nearestOnSegment(const btVector3& p, const btVector3& d, const btVector3& h,
                          btScalar& best2);

}  // namespace pm::platform::bullet
