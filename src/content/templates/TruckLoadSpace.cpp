#include "content/templates/TruckLoadSpace.h"

#include "common/CollisionCatcher.h"
#include "content/templates/TemplateKit.h"
#include "framework/physics/Collider.h"
#include "framework/physics/Rigidbody.h"
#include "level/Tags.h"

namespace GAME::Content::TruckLoadSpace {

namespace fw = pm::framework;
using GAME::Level::Tags;

namespace {

constexpr float kEndWallDepth = 6.0f;

void addWall(fw::SceneObject& root, const glm::vec3& min, const glm::vec3& max) {
    auto& wall = root.addComponent<fw::BoxCollider>();
    wall.setCenter((min + max) * 0.5f);
    wall.setSize(max - min);
}

fw::BoxCollider& addZone(fw::SceneObject& object, const glm::vec3& centre, const glm::vec3& size,
                         bool trigger) {
    auto& zone = object.addComponent<fw::BoxCollider>();
    zone.setTrigger(trigger);
    zone.setCenter(centre);
    zone.setSize(size);
    return zone;
}

}  // namespace

void build(fw::SceneObject& root, GAME::Level::CargoRefs& refs, const std::vector<SolidBox>& cab) {
    root.setTag(Tags::Cargo);
    // Kinematic: the truck is driven by tweens and pushes the parts in it along.
    auto& body = root.addComponent<fw::Rigidbody>();
    body.setKinematic(true);
    body.setUseGravity(false);

    const float x = kHalfLength, z = kHalfWidth, t = kWallThickness;
    addWall(root, {-x - t, kFloorBottom, -z - t}, {x + t, kFloorTop, z + t});
    addWall(root, {-x - t, kFloorBottom, -z - t}, {x + t, kNearWallStopTop, -z});
    addWall(root, {-x - t, kFloorBottom, z}, {x + t, kFarWallTop, z + t});
    // The ends lead when the truck drives, at up to about 4 units a step as a drive begins:
    // behind their faces they are solid deep enough that a part they run into is pushed on
    // ahead of them, never through. The back wall reaches back under the model's, the front
    // one runs on into the cab.
    addWall(root, {-x - kEndWallDepth, kFloorBottom, -z}, {-x, kFarWallTop, z});
    addWall(root, {x, kFloorBottom, -z}, {kCabBack, kFarWallTop, z});
    for (const SolidBox& box : cab) addWall(root, box.min, box.max);

    // Parts are counted as they fall into the space, a little above the walls.
    const float zoneTop = kFarWallTop + 3.0f;
    fw::SceneObject& space = makeChild(root, "LoadSpace");
    auto& spaceZone = addZone(space, {0.0f, (kFloorTop + zoneTop) * 0.5f, 0.0f},
                              {2.0f * x, zoneTop - kFloorTop, 2.0f * z}, true);
    refs.cargoInTrigger = &space.addComponent<GAME::Common::CollisionCatcher>();
    refs.cargoCollider = spaceZone;

    fw::SceneObject& floor = makeChild(root, "FloorZone");
    floor.setTag(Tags::CargoFloor);
    addZone(floor, {0.0f, kFloorTop + 0.8f, 0.0f}, {2.0f * x, 1.0f, 2.0f * z}, true);
    refs.cargoFloor = &floor.addComponent<GAME::Common::CollisionCatcher>();

    // Settled parts stop colliding; this floor rises under them so the next ones still land
    // on the heap.
    fw::SceneObject& fake = makeChild(root, "RisingFloor");
    refs.fakeCargoFloor =
        addZone(fake, {0.0f, kFloorTop + 0.5f, 0.0f}, {2.0f * x, 1.0f, 2.0f * z}, false);
}

}  // namespace GAME::Content::TruckLoadSpace
