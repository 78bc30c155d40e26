#pragma once
// Bullet's dynamics world, opened just enough to tell its predictive contacts apart: those
// are made for fast bodies before each step as guesses about where they will hit, and live
// among the real contacts until the next step.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace pm::platform::bullet {

class SteppedWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    const btAlignedObjectArray<btPersistentManifold*>& predictiveManifolds() const {
        return m_predictiveManifolds;
    }
};

}  // namespace pm::platform::bullet
