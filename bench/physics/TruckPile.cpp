/*
 * Builds a repeatable heap of capsules over an open truck and gives callers the means to freeze,
 * release and wake them. The constructor creates the ground, truck and trigger zones first, then
 * the parts, and steps the world so they fall before a caller sees it. The later methods work
 * through the ids kept in creation order and take no step themselves, so their changes are only
 * simulated once the caller steps the world.
 */
#include "TruckPile.h"

#include <algorithm>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

namespace pm::platform::bench {

namespace {

// Truck load space: 6 wide, 3 high, 4 deep, with walls 0.1 thick, its bed 1 above ground.
constexpr glm::vec3 kTruckCentre{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kLoadHalf{3.0f, 1.5f, 2.0f};
constexpr float kWallHalf = 0.05f;

BodyDesc zone(glm::vec3 centre, glm::vec3 halfExtents, MotionType motion) {
    BodyDesc desc;
    desc.motion = motion;
    desc.trigger = true;
    desc.shapes = {ShapeDesc{BoxShape{halfExtents}}};
    desc.pose.position = centre;
    return desc;
}

// The body's origin lies on the bed's top face, and the walls stand outside the load space: the
// left one is centred at x = -3.05 with half width 0.05, so its inner face is at -3.
BodyDesc truckBody() {
    BodyDesc truck;
    truck.motion = MotionType::kinematicBody;
    truck.pose.position = kTruckCentre;
    const glm::vec3 h = kLoadHalf;
    const float w = kWallHalf;
    truck.shapes = {
        ShapeDesc{BoxShape{{h.x + 2 * w, w, h.z + 2 * w}}, {0, -w, 0}},  // bed
        ShapeDesc{BoxShape{{w, h.y, h.z + 2 * w}}, {-h.x - w, h.y, 0}},  // left
        ShapeDesc{BoxShape{{w, h.y, h.z + 2 * w}}, {h.x + w, h.y, 0}},   // right
        ShapeDesc{BoxShape{{h.x, h.y, w}}, {0, h.y, -h.z - w}},          // back
        ShapeDesc{BoxShape{{h.x, h.y, w}}, {0, h.y, h.z + w}},           // front
    };
    return truck;
}

// A small generator of our own, so that every run builds the same heap.
class SceneRandom {
  public:
    float next() {
        // Unsigned arithmetic wraps modulo 2^64, which the generator relies on.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to
        // 1.
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

  private:
    std::uint64_t state_ = 20240601;
};

}  // namespace

TruckPile::TruckPile(int settleSteps) {
    BodyDesc ground;
    ground.shapes = {ShapeDesc{BoxShape{{30, 0.5f, 30}}}};
    ground.pose.position = {0, -0.5f, 0};
    world_.createBody(ground);
    world_.createBody(truckBody());

    const glm::vec3 load = kTruckCentre + glm::vec3(0, kLoadHalf.y, 0);
    world_.createBody(zone(load, kLoadHalf, MotionType::kinematicBody));  // load space
    world_.createBody(zone(kTruckCentre + glm::vec3(0, 0.15f, 0), {kLoadHalf.x, 0.15f, kLoadHalf.z},
                           MotionType::kinematicBody));                              // truck floor
    world_.createBody(zone({0, 0.2f, 0}, {30, 0.2f, 30}, MotionType::staticBody));   // ground
    world_.createBody(zone({0, -20, 0}, {60, 5, 60}, MotionType::staticBody));       // destroy
    world_.createBody(zone({0, 7, 0}, {4, 0.1f, 0.2f}, MotionType::kinematicBody));  // blade

    // Parts start in a column above the truck, far enough apart not to overlap.
    SceneRandom random;
    constexpr float spacing = 1.05f;
    // Each layer holds 5 by 3 parts, so 675 make 45 layers. Part 22 has column 7 and row 1, which
    // puts it at (0, 6.05, 0).
    for (int i = 0; i < kParts; ++i) {
        const int column = i % 15;
        const int row = i / 15;
        BodyDesc part;
        part.shapes = {ShapeDesc{CapsuleShape{0.25f, 1.0f, Axis::y}}};
        part.pose.position = {-2.1f + spacing * static_cast<float>(column % 5),
                              5.0f + spacing * static_cast<float>(row),
                              -1.05f + spacing * static_cast<float>(column / 5)};
        // The small offset keeps three draws of exactly 0.5 from giving a zero vector, which
        // cannot be normalised.
        const glm::vec3 axis = glm::normalize(
            glm::vec3(random.next() - 0.5f, random.next() - 0.5f, random.next() - 0.5f) +
            glm::vec3(1e-3f));
        part.pose.rotation = glm::angleAxis(random.next() * 6.2831853f, axis);
        part.layer = 2;
        part.continuous.enabled = true;
        parts_.push_back(world_.createBody(part));
    }
    for (int i = 0; i < settleSteps; ++i) world_.step(kStep);
}

std::vector<BodyId> TruckPile::partsByHeight() const {
    // Sorts a copy, so parts_ keeps its creation order.
    std::vector<BodyId> sorted = parts_;
    std::sort(sorted.begin(), sorted.end(), [&](BodyId a, BodyId b) {
        return world_.pose(a).position.y < world_.pose(b).position.y;
    });
    return sorted;
}

void TruckPile::freeze(BodyId part) {
    // Being kinematic, the part does not fall once its collisions are off.
    world_.setKinematic(part, true);
    world_.setDetectCollisions(part, false);
}

void TruckPile::unfreeze(BodyId part) {
    world_.setKinematic(part, false);
    world_.setDetectCollisions(part, true);
}

void TruckPile::wakeAll() {
    for (BodyId part : parts_) world_.wake(part);
}

}  // namespace pm::platform::bench
