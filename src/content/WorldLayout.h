#pragma once
// Where the authored world stands. The pasta grid's place is fixed by the game (sheet centres
// from x -0.5 to 41.5 and y -40 to 2, coming out towards -z); the machine, the truck lane,
// the knives and the cameras are laid out around it. The level settings repeat the truck
// and knife positions, which tuning may move; these are the places the models are built for.
#include <glm/glm.hpp>

namespace GAME::Content::Layout {

// The grid, as the sheets' centres span it.
constexpr glm::vec2 kGridCentre{20.5f, -19.0f};
constexpr float kGridHalfSpan = 21.0f;
constexpr float kSheetPitch = 3.0f;

// The machine's front face: sheets come out of it towards -z.
constexpr float kMachineFrontZ = 0.0f;
constexpr glm::vec3 kMachineMin{-7.0f, -47.0f, 0.0f};
constexpr glm::vec3 kMachineMax{48.0f, 13.0f, 26.0f};
// The base the machine stands on, behind the truck lane.
constexpr float kMachineBaseFrontZ = 8.0f;
// The hopper's mouth on top of the machine, and the point thrown objects fly to above it.
constexpr glm::vec3 kHopperMouth{20.5f, 22.0f, 13.0f};
constexpr glm::vec3 kThrowPosition{20.5f, 26.0f, 13.0f};
// The crank on the strip of the front face above the grid.
constexpr glm::vec3 kHandlePosition{40.5f, 8.6f, -0.6f};

constexpr float kGroundY = -64.0f;

// The truck lane: trucks drive along +x with their load space under the grid.
constexpr float kTruckLaneZ = -8.0f;

// The knives cut in this plane, in front of the machine.
constexpr float kKnifeZ = -8.0f;

// The throwing view's tray, where it rests once it has slid in.
constexpr glm::vec3 kTrayPosition{20.5f, 12.0f, -44.0f};

// The two views: the throwing view looks at the tray and the hopper, the main view at the
// grid, the knife and the truck.
constexpr glm::vec3 kThrowViewPosition{20.5f, 62.0f, -80.0f};
constexpr glm::vec3 kThrowViewTarget{20.5f, 0.0f, -10.0f};
constexpr glm::vec3 kMainViewPosition{20.5f, -4.0f, -122.0f};
constexpr glm::vec3 kMainViewTarget{20.5f, -28.0f, 0.0f};
constexpr float kFieldOfView = 60.0f;

// The far-away zone that takes stray parts out of play.
constexpr glm::vec3 kDestroyZoneCentre{20.0f, -220.0f, 0.0f};

}  // namespace GAME::Content::Layout
