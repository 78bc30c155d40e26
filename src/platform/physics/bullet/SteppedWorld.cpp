#include "platform/physics/bullet/SteppedWorld.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace pm::platform::bullet {

namespace {

// Compared on the twelve numbers that place a body: Bullet's vectors carry a fourth lane
// that is padding, and it can hold whatever the stack held.
bool samePlace(const btTransform& a, const btTransform& b) {
    const auto same = [](const btVector3& u, const btVector3& v) {
        return u.x() == v.x() && u.y() == v.y() && u.z() == v.z();
    };
    return same(a.getOrigin(), b.getOrigin()) && same(a.getBasis()[0], b.getBasis()[0]) &&
           same(a.getBasis()[1], b.getBasis()[1]) && same(a.getBasis()[2], b.getBasis()[2]);
}

}  // namespace

// Each phase runs Bullet's own code inside a section of the frame profile; the sections nest,
// so the pair search inside the collision pass counts as broadphase and the rest as
// narrowphase.

void SteppedWorld::motionChanged(btRigidBody& body) {
    kinematicStale_ = true;
    // One that became static or kinematic may stay on it: Bullet passes over those.
    if (body.isStaticObject()) return;
    if (m_nonStaticRigidBodies.findLinearSearch(&body) == m_nonStaticRigidBodies.size()) {
        m_nonStaticRigidBodies.push_back(&body);
    }
}

void SteppedWorld::removeEveryBody() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) m_collisionObjects[i]->setWorldArrayIndex(-1);
    m_collisionObjects.resize(0);
    m_nonStaticRigidBodies.resize(0);
    kinematicStale_ = true;
}

void SteppedWorld::addRigidBody(btRigidBody* body) {
    kinematicStale_ = true;
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void SteppedWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    kinematicStale_ = true;
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void SteppedWorld::removeRigidBody(btRigidBody* body) {
    kinematicStale_ = true;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

void SteppedWorld::kinematicChanged(btRigidBody& body) {
    if (kinematicStale_) return;
    const int slot = body.getUserIndex3();
    if (slot >= 0 && slot < kinematic_.size() && kinematic_[slot] == &body) {
        kinematicStill_[slot] = 0;
    }
}

void SteppedWorld::saveKinematicState(btScalar timeStep) {
    // As Bullet does, except for parked kinematic bodies that have not moved (the parts frozen
    // in the trucks, hundreds by a level's end): Bullet works out their velocity from their
    // last two places every step, which for a body standing still is none. Once it is none,
    // nothing changes for such a body until it is placed or woken.
    if (kinematicStale_) {
        kinematic_.resize(0);
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (!body || !body->isKinematicObject()) continue;
            body->setUserIndex3(kinematic_.size());
            kinematic_.push_back(body);
        }
        kinematicStill_.resize(kinematic_.size());
        for (int i = 0; i < kinematicStill_.size(); ++i) kinematicStill_[i] = 0;
        kinematicStale_ = false;
    }
    for (int i = 0; i < kinematic_.size(); ++i) {
        if (kinematicStill_[i]) continue;
        btRigidBody* body = kinematic_[i];
        const int state = body->getActivationState();
        if (state == ISLAND_SLEEPING) continue;
        if (state == DISABLE_SIMULATION &&
            samePlace(body->getWorldTransform(), body->getInterpolationWorldTransform())) {
            const btVector3 still(0, 0, 0);
            body->setLinearVelocity(still);
            body->setAngularVelocity(still);
            body->setInterpolationLinearVelocity(still);
            body->setInterpolationAngularVelocity(still);
            kinematicStill_[i] = 1;
            continue;
        }
        body->saveKinematicState(timeStep);
    }
}

void SteppedWorld::updateAabbs() {
    ProfileScope scope(profile, FrameSection::broadphase);
    // As Bullet does, but a body's bounds take in where its step will carry it only when
    // that step sweeps it for continuous collision: a slow body gains nothing from bounds
    // grown by a step it cannot tunnel in, only pairs with everything it passes near.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        const btCollisionShape& shape = *object->getCollisionShape();
        btVector3 lo, hi;
        shape.getAabb(object->getWorldTransform(), lo, hi);
        lo -= threshold;
        hi += threshold;
        if (!object->isStaticOrKinematicObject() && object->getCcdSquareMotionThreshold() > 0) {
            const btTransform& next = object->getInterpolationWorldTransform();
            const btScalar travel =
                (next.getOrigin() - object->getWorldTransform().getOrigin()).length2();
            if (travel > object->getCcdSquareMotionThreshold()) {
                btVector3 lo2, hi2;
                shape.getAabb(next, lo2, hi2);
                lo.setMin(lo2 - threshold);
                hi.setMax(hi2 + threshold);
            }
        }
        // Bounds this large mean a body has flown off: Bullet stops simulating it.
        if (!object->isStaticObject() && (hi - lo).length2() >= btScalar(1e12)) {
            object->setActivationState(DISABLE_SIMULATION);
            continue;
        }
        m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), lo, hi, m_dispatcher1);
    }
}

void SteppedWorld::computeOverlappingPairs() {
    ProfileScope scope(profile, FrameSection::broadphase);
    btDiscreteDynamicsWorld::computeOverlappingPairs();
}

void SteppedWorld::performDiscreteCollisionDetection() {
    ProfileScope scope(profile, FrameSection::narrowphase);
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
}

void SteppedWorld::createPredictiveContacts(btScalar timeStep) {
    ProfileScope scope(profile, FrameSection::narrowphase);
    // As Bullet does, but the whole pose a step leads to, turn and all, is worked out only for
    // a body fast enough to be swept: whether it is depends on how far its origin goes, the
    // same sum Bullet does, and most parts in a heap barely move.
    releasePredictiveContacts();
    const bool continuous = getDispatchInfo().m_useContinuous;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1.0f);
        if (!continuous || !body->isActive() || body->isStaticOrKinematicObject()) continue;
        const btScalar threshold = body->getCcdSquareMotionThreshold();
        if (threshold == btScalar(0)) continue;
        const btVector3& origin = body->getWorldTransform().getOrigin();
        const btVector3 next = origin + body->getLinearVelocity() * timeStep;
        if (threshold < (next - origin).length2()) {
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
        }
    }
}

void SteppedWorld::predictUnconstraintMotion(btScalar timeStep) {
    ProfileScope scope(profile, FrameSection::solver);
    // As Bullet does, but for awake bodies only: Bullet also damps and integrates the sleeping
    // ones, whose velocities it has zeroed, and none of the rest of a step reads where a
    // sleeping body is predicted to go.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void SteppedWorld::calculateSimulationIslands() {
    ProfileScope scope(profile, FrameSection::solver);
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void SteppedWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    ProfileScope scope(profile, FrameSection::solver);
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

void SteppedWorld::integrateTransforms(btScalar timeStep) {
    ProfileScope scope(profile, FrameSection::solver);
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

void SteppedWorld::updateActivationState(btScalar timeStep) {
    ProfileScope scope(profile, FrameSection::solver);
    btDiscreteDynamicsWorld::updateActivationState(timeStep);
}

}  // namespace pm::platform::bullet
