#pragma once
// Bullet's pipeline for one world, built and torn down in the order Bullet needs.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/PairFilter.h"
#include "platform/physics/bullet/SteppedWorld.h"
#include "platform/physics/bullet/TouchDispatcher.h"

namespace pm::platform::bullet {

struct BulletScene {
    explicit BulletScene(ContactTracker& tracker);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    TouchDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace pm::platform::bullet
