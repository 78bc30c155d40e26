#pragma once
// The physics layers of the play scene. Cut parts go to layer 2, which ray casts skip (the
// slicing sets it). Sheets and knives each get a layer of their own that meets only the
// other: a blade then finds the sheets it touches and nothing else, and parts fall through
// the grid and the blade.
namespace pm::framework {
class PhysicsSystem;
}

namespace GAME::Content::Layers {

constexpr int kDefault = 0;
constexpr int kPart = 2;
constexpr int kSheet = 8;
constexpr int kKnife = 9;

// Sets the collision matrix for the layers above; the other layers keep meeting each other.
void configure(pm::framework::PhysicsSystem& physics);

}  // namespace GAME::Content::Layers
