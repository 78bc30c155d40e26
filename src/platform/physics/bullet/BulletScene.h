#pragma once
// Bullet's pipeline for one world, built and torn down in the order Bullet needs.
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet/PairFilter.h"

namespace pm::platform::bullet {

struct BulletScene {
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace pm::platform::bullet
