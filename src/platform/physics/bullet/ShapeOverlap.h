#pragma once
// Whether two bodies' shapes overlap, without the penetration depth and contact points that
// Bullet's narrowphase works out. That is all a trigger needs, and it spares the expensive
// depth search for every body lying deep inside a zone.
class btCollisionObject;

namespace pm::platform::bullet {

bool shapesOverlap(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace pm::platform::bullet
