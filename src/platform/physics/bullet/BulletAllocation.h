#pragma once
// Bullet's own allocator clears every block it hands out, twice over. The game's worlds use
// one that does not, so the memory Bullet reserves up front (its pools of contact manifolds
// and collision algorithms, which the project's patch threads only as they are used) is not
// touched, nor resident, until it comes into use.

namespace pm::platform::bullet {

// Installs that allocator; only the first call does anything. Its blocks have the layout of
// Bullet's own, so a block made before it was installed is freed as before.
void useUnclearedAllocation();

}  // namespace pm::platform::bullet
