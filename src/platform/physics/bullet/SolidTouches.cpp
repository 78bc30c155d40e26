/*
 * Turns the dispatcher's contact manifolds into touch samples for the tracker. Each manifold goes
 * through the cheap tests first, and only those left are looked up among the predictive ones.
 * Samples are added in the dispatcher's order, and a pair with several manifolds gives several.
 */
#include "platform/physics/bullet/SolidTouches.h"

#include <algorithm>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/bullet/BulletBody.h"
#include "platform/physics/bullet/BulletMath.h"

namespace pm::platform::bullet {

namespace {

const btManifoldPoint& deepestPoint(const btPersistentManifold& manifold) {
    int deepest = 0;
    for (int p = 1; p < manifold.getNumContacts(); ++p) {
        if (manifold.getContactPoint(p).getDistance() <
            manifold.getContactPoint(deepest).getDistance()) {
            deepest = p;
        }
    }
    return manifold.getContactPoint(deepest);
}

}  // namespace

void collectSolidTouches(const btCollisionDispatcher& dispatcher,
                         const btAlignedObjectArray<btPersistentManifold*>& predictive,
                         ContactTracker& tracker,
                         std::vector<const btPersistentManifold*>& scratch) {
    // The caller's buffer keeps its capacity between calls; its old contents are dropped.
    std::vector<const btPersistentManifold*>& guesses = scratch;
    guesses.clear();
    for (int i = 0; i < predictive.size(); ++i) guesses.push_back(predictive[i]);
    std::sort(guesses.begin(), guesses.end());

    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        if (manifold.getNumContacts() == 0) continue;
        // One reporting body is enough to keep the pair.
        if (!BulletBody::reportsCollisions(*manifold.getBody0()) &&
            !BulletBody::reportsCollisions(*manifold.getBody1())) {
            continue;
        }
        const btManifoldPoint& point = deepestPoint(manifold);
        // If the deepest point is too far apart, so are the others.
        if (point.getDistance() > ContactTracker::kSolidContactKeep) continue;
        if (std::binary_search(guesses.begin(), guesses.end(), &manifold)) continue;

        const BulletBody& a = *BulletBody::of(manifold.getBody0());
        const BulletBody& b = *BulletBody::of(manifold.getBody1());
        TouchSample sample;
        sample.a = a.id();
        sample.b = b.id();
        sample.userA = a.settings().userValue;
        sample.userB = b.settings().userValue;
        sample.distance = point.getDistance();
        sample.point = toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        // Points from b towards a, so a and b must stay in the manifold's order.
        sample.normal = toGlm(point.m_normalWorldOnB);
        tracker.addSample(sample);
    }
}

}  // namespace pm::platform::bullet
