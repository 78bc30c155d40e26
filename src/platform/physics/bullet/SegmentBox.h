#pragma once
// How near a segment comes to a box about the origin, the box's own frame.
#include <LinearMath/btVector3.h>

namespace pm::platform::bullet {

// Squared distance from a point to the box with half sizes h; zero inside.
btScalar boxDistance2(const btVector3& q, const btVector3& h);

// Where along the segment p + t d, t in [0, 1], it comes nearest the box, with the squared
// distance there in `best2`. Between the places where it crosses the planes of the box's faces
// each axis adds a fixed quadratic, so each stretch has its nearest point in closed form.
btScalar nearestOnSegment(const btVector3& p, const btVector3& d, const btVector3& h,
                          btScalar& best2);

}  // namespace pm::platform::bullet
