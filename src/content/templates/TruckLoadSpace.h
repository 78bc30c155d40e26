#pragma once
// What every truck shares: the load space under the grid and the colliders and zones round
// it. The truck's origin is on the ground, in the middle of the load space. Trucks drive
// along +x with the cab in front.
#include <vector>

#include <glm/glm.hpp>

#include "framework/core/SceneObject.h"
#include "level/CargoRefs.h"

namespace GAME::Content::TruckLoadSpace {

// The inside of the load space.
constexpr float kHalfLength = 25.0f;  // along x
constexpr float kHalfWidth = 10.0f;   // along z
constexpr float kFloorTop = 6.0f;
// The side towards the main view is low, so the load can be seen; the far side is high.
constexpr float kNearWallTop = 11.0f;
// The near wall stops parts higher than it looks, so a heap does not spill towards the
// viewer.
constexpr float kNearWallStopTop = 14.0f;
constexpr float kFarWallTop = 15.0f;
constexpr float kWallThickness = 2.0f;
// The floor slab's underside.
constexpr float kFloorBottom = 4.0f;
// The cab stands in front, from just ahead of the front wall.
constexpr float kCabBack = kHalfLength + kWallThickness + 1.0f;

// A solid box of the truck, between two corners in the truck's frame.
struct SolidBox {
    glm::vec3 min;
    glm::vec3 max;
};

// Adds the kinematic body with the solid walls, floor and the cab's boxes to the root, and
// the children with the load-space zone, the floor zone and the rising floor; fills the
// record's zones.
void build(pm::framework::SceneObject& root, GAME::Level::CargoRefs& refs,
           const std::vector<SolidBox>& cab);

// Materials: 0 chassis and tyres, 1 paint, 2 glass, 3 darker paint, 4 lamps. The level
// paints 1 and 3 with the theme's truck colour.
constexpr int kChassisSlot = 0;
constexpr int kPaintSlot = 1;
constexpr int kGlassSlot = 2;
constexpr int kTrimSlot = 3;
constexpr int kLampSlot = 4;

}  // namespace GAME::Content::TruckLoadSpace
