#pragma once
// Bullet's pipeline for one world, built and torn down in the order Bullet needs.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/CapsuleBoxAlgorithm.h"
#include "platform/physics/bullet/PairFilter.h"
#include "platform/physics/bullet/SteppedWorld.h"
#include "platform/physics/bullet/SweepBroadphase.h"
#include "platform/physics/bullet/TouchDispatcher.h"

namespace pm::platform::bullet {

struct BulletScene {
    explicit BulletScene(ContactTracker& tracker);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // Replaces the broadphase with one twice the size. Every body must be out of the world.
    void growBroadphase();
    // Replaces the broadphase with an empty one of the same size. Every body must be out of
    // the world and no pair left in it.
    void renewBroadphase();

    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    CapsuleBoxAlgorithm::CreateFunc capsuleBox;
    CapsuleBoxAlgorithm::CreateFunc boxCapsule;
    TouchDispatcher dispatcher;
    std::unique_ptr<SweepBroadphase> broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world;
};

}  // namespace pm::platform::bullet
