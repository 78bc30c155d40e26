#pragma once
// The broadphase: a sweep and prune. Most bodies move a little each step (the sheets coming
// out of the machine, parts falling and settling), and a sweep only shifts the ends of their
// bounds past the few ends they cross, where a tree looks for partners again for every body
// that moved. It holds a fixed number of bodies; the world grows it when it is full.
#include <vector>

#include <BulletCollision/BroadphaseCollision/btAxisSweep3.h>

class btCollisionObject;

namespace pm::platform::bullet {

class SweepBroadphase : public bt32BitAxisSweep3 {
  public:
    SweepBroadphase(const btVector3& worldMin, const btVector3& worldMax, unsigned int capacity);

    unsigned int capacity() const { return capacity_; }
    bool full() const { return getNumHandles() >= capacity_; }

    // As the sweep does, but a body still inside the room the ray tree gave it only has the
    // bounds its copy keeps brought up to date, which is all the tree itself would change: its
    // own update also moves the body along a list it keeps for finding pairs, which it is
    // never asked to do here. Most bodies stay inside their room from one step to the next.
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    // As setAabb, but the body's ends stay where they are in the sweep: for a body that meets
    // nothing and has no pair left, whose ends no pair depends on. The parts riding out in a
    // truck are hundreds such, each shifted past its neighbours' ends every step.
    void setAabbUnswept(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                        const btVector3& aabbMax, btDispatcher* dispatcher);
    // Moves the body's ends in the sweep to its bounds, where setAabbUnswept left them behind.
    // Called while the filter still refuses the body every pair, so that the catching up
    // makes none: the pairs it is due are found afterwards, as for any body let meet others.
    void catchUp(btBroadphaseProxy* proxy, btDispatcher* dispatcher);

    // The bounds of what it holds rather than the fixed bounds it was made with, so that rays
    // are cut to the stretch where there is something to hit.
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;

    // Fills `out` with the collision objects whose bounds overlap `body`'s, `body` aside: the
    // only ones it can have a pair with. Found through the tree kept for rays, in time that
    // grows with how many there are rather than with the size of the world. A little generous,
    // never short. Needs the bounds the proxy keeps, which the sweep only stores when they are
    // set after the proxy was made: the world sets them once at filing.
    void collectNeighbours(const btCollisionObject& body, std::vector<btCollisionObject*>& out);

    // The ray tree's copy of a body about to be dropped with the whole broadphase, taken from
    // the body but left in the tree: the tree's nodes go together with the broadphase, where
    // taking its bodies out one at a time rebalances it at every step. The caller frees the
    // copy with freeRayProxy once the broadphase is gone.
    btBroadphaseProxy* takeRayProxy(btBroadphaseProxy* proxy);
    static void freeRayProxy(btBroadphaseProxy* rayProxy);

  private:
    unsigned int capacity_;
};

}  // namespace pm::platform::bullet
