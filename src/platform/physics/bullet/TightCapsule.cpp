#include "platform/physics/bullet/TightCapsule.h"

namespace pm::platform::bullet {

TightCapsule::TightCapsule(btScalar radius, btScalar height, int upAxis) {
    // What Bullet's capsules along x, y and z set up, for any of the three.
    m_collisionMargin = radius;
    m_upAxis = upAxis;
    m_implicitShapeDimensions.setValue(radius, radius, radius);
    m_implicitShapeDimensions[upAxis] = 0.5f * height;
}

void TightCapsule::getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const {
    const btScalar radius = getRadius();
    const btVector3 halfSegment = t.getBasis().getColumn(m_upAxis) * getHalfHeight();
    const btVector3 extent = halfSegment.absolute() + btVector3(radius, radius, radius);
    aabbMin = t.getOrigin() - extent;
    aabbMax = t.getOrigin() + extent;
}

}  // namespace pm::platform::bullet
