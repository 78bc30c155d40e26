#include "platform/physics/bullet/BulletScene.h"

namespace pm::platform::bullet {

namespace {

// Everything the game places lies well inside; bounds beyond it are clamped to the edge,
// which only makes the broadphase less choosy there.
const btVector3 kWorldMin(-4000.0f, -4000.0f, -4000.0f);
const btVector3 kWorldMax(4000.0f, 4000.0f, 4000.0f);
constexpr unsigned int kFirstCapacity = 1024;
// The solver: each step starts from the whole of the last step's impulses (Bullet's default
// keeps 85 %, so a resting heap has to build 15 % of its support again every step), and each
// pass goes a fifth beyond the plain correction. Three such passes leave the parts of a heap
// no deeper in each other than five plain ones, and the solver is the largest share of a busy
// step.
constexpr int kSolverIterations = 3;
constexpr float kWarmStart = 1.0f;
constexpr float kOverRelaxation = 1.2f;

std::unique_ptr<SweepBroadphase> makeBroadphase(unsigned int capacity,
                                                btOverlapFilterCallback& filter) {
    auto broadphase = std::make_unique<SweepBroadphase>(kWorldMin, kWorldMax, capacity);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    return broadphase;
}

}  // namespace

BulletScene::BulletScene(ContactTracker& tracker)
    : capsuleBox(*configuration.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE,
                                                                BOX_SHAPE_PROXYTYPE),
                 false),
      boxCapsule(*configuration.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE,
                                                                CAPSULE_SHAPE_PROXYTYPE),
                 true),
      dispatcher(&configuration, tracker),
      broadphase(makeBroadphase(kFirstCapacity, filter)),
      world(&dispatcher, broadphase.get(), &solver, &configuration) {
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &capsuleBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                           &boxCapsule);
    // Sleeping bodies do not move; every other change of place updates its bounds itself.
    world.setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = kSolverIterations;
    info.m_warmstartingFactor = kWarmStart;
    info.m_sor = kOverRelaxation;
}

BulletScene::~BulletScene() = default;

void BulletScene::growBroadphase() {
    auto bigger = makeBroadphase(broadphase->capacity() * 2, filter);
    world.setBroadphase(bigger.get());
    broadphase = std::move(bigger);
}

void BulletScene::renewBroadphase() {
    // The old one goes first, so the two are never held at once; with no body in the world,
    // nothing asks the world for its broadphase in between.
    const unsigned int capacity = broadphase->capacity();
    broadphase.reset();
    broadphase = makeBroadphase(capacity, filter);
    world.setBroadphase(broadphase.get());
}

}  // namespace pm::platform::bullet
