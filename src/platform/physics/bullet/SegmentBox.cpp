/*
 * Finds the point of a capsule's core nearest to a box, working in the box's own axes, where the
 * box is centred and each face is a plane of constant coordinate. capsuleCoreInBox supplies the
 * segment, nearestOnSegment searches it and boxDistance2 measures the candidates.
 */
#include "platform/physics/bullet/SegmentBox.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace pm::platform::bullet {

CoreSegment capsuleCoreInBox(const btCapsuleShape& capsule, const btTransform& capsulePose,
                             const btTransform& boxPose) {
    const btTransform local = boxPose.inverseTimes(capsulePose);
    // The half height leaves out the round caps, so the segment joins the centres of the two end
    // spheres.
    const btVector3 axis =
        local.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    return {local.getOrigin() - axis, axis * btScalar(2)};
}

btScalar boxDistance2(const btVector3& q, const btVector3& h) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::max(btFabs(q[i]) - h[i], btScalar(0));
        sum += out * out;
    }
    return sum;
}

btScalar nearestOnSegment(const btVector3& p, const btVector3& d, const btVector3& h,
                          btScalar& best2) {
    constexpr btScalar kTiny = 1e-7f;
    // Room for both ends and two face planes on each of three axes. Between neighbouring cuts the
    // squared distance is a single quadratic.
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (btFabs(d[i]) < kTiny) continue;
        for (const btScalar side : {-h[i], h[i]}) {
            const btScalar t = (side - p[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i) {  // a handful: sorted by insertion
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    }
    btScalar bestT = 0;
    best2 = boxDistance2(p, h);
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        const btVector3 mid = p + d * ((t0 + t1) * btScalar(0.5));
        btScalar a = 0, b = 0;
        for (int i = 0; i < 3; ++i) {
            if (mid[i] > h[i]) {
                a += d[i] * d[i];
                b += d[i] * (p[i] - h[i]);
            } else if (mid[i] < -h[i]) {
                a += d[i] * d[i];
                b += d[i] * (p[i] + h[i]);
            }
        }
        // The quadratic's slope is zero at -b / a; a near-zero a means the distance hardly changes
        // here, so either end will do. With p = (-3, 2, 0), d = (4, 0, 0) and h = (1, 1, 1), the
        // cuts are 0, 0.5 and 1; the first piece has a = 16, b = -8, so t = 0.5 and the squared
        // distance falls from 5 to 1.
        const btScalar t = a > kTiny ? std::clamp(-b / a, t0, t1) : t1;
        const btScalar here2 = boxDistance2(p + d * t, h);
        // Strictly less, so the earlier point wins a tie.
        if (here2 < best2) {
            best2 = here2;
            bestT = t;
        }
    }
    return bestT;
}

}  // namespace pm::platform::bullet
