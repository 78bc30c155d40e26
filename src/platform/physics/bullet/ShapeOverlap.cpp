#include "platform/physics/bullet/ShapeOverlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/bullet/SegmentBox.h"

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

enum class BoxTest { inside, outside, unsure };

// Against a box, the other shape's bounds in the box's own frame settle most cases at once:
// bounds inside the box mean the shapes overlap (a body lying deep in a zone), bounds clear of
// it mean they do not.
BoxTest againstBox(const btBoxShape& box, const btTransform& tBox, const btCollisionShape& other,
                   const btTransform& tOther) {
    btVector3 lo, hi;
    other.getAabb(tBox.inverseTimes(tOther), lo, hi);
    const btVector3 half = box.getHalfExtentsWithMargin();
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        if (lo[axis] > half[axis] || hi[axis] < -half[axis]) return BoxTest::outside;
        if (lo[axis] < -half[axis] || hi[axis] > half[axis]) inside = false;
    }
    return inside ? BoxTest::inside : BoxTest::unsure;
}

// A capsule against a box: its core, a segment, comes within its radius of the box.
bool capsuleMeetsBox(const btBoxShape& box, const btTransform& tBox, const btCapsuleShape& capsule,
                     const btTransform& tCapsule) {
    const CoreSegment core = capsuleCoreInBox(capsule, tCapsule, tBox);
    btScalar nearest2 = 0;
    nearestOnSegment(core.start, core.along, box.getHalfExtentsWithMargin(), nearest2);
    return nearest2 <= capsule.getRadius() * capsule.getRadius();
}

// Two boxes (a blade's zone and a sheet's) overlap unless one of the fifteen axes of the
// separating axis test parts them.
bool boxesOverlap(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
                  const btTransform& tb) {
    const btVector3 ha = a.getHalfExtentsWithMargin();
    const btVector3 hb = b.getHalfExtentsWithMargin();
    // b's axes and centre in a's frame.
    const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());
    const btVector3 t = ta.getBasis().transpose() * (tb.getOrigin() - ta.getOrigin());
    // A little slack on every term keeps nearly parallel edges from parting boxes that touch.
    constexpr btScalar kSlack = 1e-6f;
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = btFabs(r[i][j]) + kSlack;
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
        if (btFabs(t[i]) > ha[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
        const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (btFabs(d) > ra + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
            const btScalar rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (btFabs(d) > ra + rb) return false;
        }
    }
    return true;
}

bool overlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
             const btTransform& tb) {
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return boxesOverlap(static_cast<const btBoxShape&>(a), ta,
                            static_cast<const btBoxShape&>(b), tb);
    }
    for (int turn = 0; turn < 2; ++turn) {
        const btCollisionShape& box = turn == 0 ? a : b;
        if (box.getShapeType() != BOX_SHAPE_PROXYTYPE) continue;
        const BoxTest test = turn == 0 ? againstBox(static_cast<const btBoxShape&>(a), ta, b, tb)
                                       : againstBox(static_cast<const btBoxShape&>(b), tb, a, ta);
        if (test != BoxTest::unsure) return test == BoxTest::inside;
        const btCollisionShape& other = turn == 0 ? b : a;
        if (other.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            return capsuleMeetsBox(static_cast<const btBoxShape&>(box), turn == 0 ? ta : tb,
                                   static_cast<const btCapsuleShape&>(other), turn == 0 ? tb : ta);
        }
    }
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
