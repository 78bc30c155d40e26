#include "platform/physics/bullet/SteppedWorld.h"

namespace pm::platform::bullet {

// Each phase runs Bullet's own code inside a section of the frame profile; the sections nest,
// so the pair search inside the collision pass counts as broadphase and the rest as
// narrowphase.

void SteppedWorld::updateAabbs() {
    ProfileScope scope(profile, FrameSection::broadphase);
    btDiscreteDynamicsWorld::updateAabbs();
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
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
}

void SteppedWorld::predictUnconstraintMotion(btScalar timeStep) {
    ProfileScope scope(profile, FrameSection::solver);
    btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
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
