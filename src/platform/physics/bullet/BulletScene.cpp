#include "platform/physics/bullet/BulletScene.h"

namespace pm::platform::bullet {

BulletScene::BulletScene(ContactTracker& tracker) : dispatcher(&configuration, tracker) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Sleeping bodies do not move; every other change of place updates its bounds itself.
    world.setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() = default;

}  // namespace pm::platform::bullet
