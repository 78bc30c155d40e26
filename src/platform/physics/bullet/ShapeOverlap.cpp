#include "platform/physics/bullet/ShapeOverlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace pm::platform::bullet {

namespace {

// Every shape we build is a convex core (point, segment or box) grown by its margin, so two
// shapes overlap when their cores are closer than the two margins, or intersect.
bool convexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, result)) {
        return result.distance <= a.getMarginNonVirtual() + b.getMarginNonVirtual();
    }
    return result.status == btGjkEpaSolver2::sResults::Penetrating;
}

bool overlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
             const btTransform& tb) {
    if (a.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(a);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            if (overlap(*compound.getChildShape(i), ta * compound.getChildTransform(i), b, tb)) {
                return true;
            }
        }
        return false;
    }
    if (b.isCompound()) return overlap(b, tb, a, ta);
    if (!a.isConvex() || !b.isConvex()) return false;
    return convexOverlap(static_cast<const btConvexShape&>(a), ta,
                         static_cast<const btConvexShape&>(b), tb);
}

}  // namespace

bool shapesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    return overlap(*a.getCollisionShape(), a.getWorldTransform(), *b.getCollisionShape(),
                   b.getWorldTransform());
}

}  // namespace pm::platform::bullet
