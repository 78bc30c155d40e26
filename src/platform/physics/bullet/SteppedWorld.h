#pragma once
// Bullet's dynamics world, opened just enough to tell its predictive contacts apart (those
// are made for fast bodies before each step as guesses about where they will hit, and live
// among the real contacts until the next step) and to time each phase of a step.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/core/FrameProfile.h"

namespace pm::platform::bullet {

class SteppedWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const {
        return m_predictiveManifolds;
    }

    FrameProfile* profile = nullptr;

    // A filed body's motion changed in place: Bullet steps only the bodies on its list of
    // moving ones, which a body that became dynamic must join.
    void motionChanged(btRigidBody& body);
    // Every body leaves Bullet's lists at once: taken out one at a time, each is looked for
    // along the list of moving bodies. They must be out of the broadphase already.
    void removeEveryBody();
    // A kinematic body was placed, or its activation set: it may move again.
    void kinematicChanged(btRigidBody& body);

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    void saveKinematicState(btScalar timeStep) override;
    void updateAabbs() override;
    void computeOverlappingPairs() override;
    void performDiscreteCollisionDetection() override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

  protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void calculateSimulationIslands() override;
    void integrateTransforms(btScalar timeStep) override;
    void updateActivationState(btScalar timeStep) override;

  private:
    // The filed kinematic bodies, in the order Bullet holds them, worked out again after
    // bodies come, go or change motion: most steps change none, and the rest of the bodies,
    // static and dynamic, outnumber them.
    btAlignedObjectArray<btRigidBody*> kinematic_;
    // Beside each, whether it is parked, standing still and without velocity, so that the
    // steps pass it by until it changes. Its place in the list is kept on the body.
    btAlignedObjectArray<char> kinematicStill_;
    bool kinematicStale_ = true;
};

}  // namespace pm::platform::bullet
