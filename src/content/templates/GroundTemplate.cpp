// The factory floor under the machine and the truck lane. A solid slab stops falling parts and
// a thin trigger on its top tells the level which parts have reached the ground.
#include "common/CollisionCatcher.h"
#include "content/WorldLayout.h"
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "framework/physics/Collider.h"
#include "level/Tags.h"

namespace GAME::Content {

namespace L = Layout;
using GAME::Level::GroundRefs;

namespace {

// Wide and deep enough to fill the lower part of both views.
constexpr glm::vec3 kFloorSize{800.0f, 4.0f, 500.0f};
constexpr glm::vec3 kFloorCentre{20.0f, L::kGroundY - 2.0f, 60.0f};
constexpr float kSlabDepth = 40.0f;

Model floorModel() {
    namespace P = Palette;
    ModelBuilder b("Ground");
    b.add(Shape::box(kFloorSize), place(kFloorCentre), P::kFloor);
    b.add(Shape::box({kFloorSize.x, 0.1f, 28.0f}),
          place({kFloorCentre.x, L::kGroundY + 0.05f, L::kTruckLaneZ}), P::kLane);
    // Dashes down the middle of the lane.
    const MeshData dash = Shape::box({6.0f, 0.12f, 0.8f});
    for (float x = -180.0f; x <= 220.0f; x += 14.0f) {
        b.add(dash, place({x, L::kGroundY + 0.08f, L::kTruckLaneZ - 13.0f}), P::kLaneMark);
    }
    return b.build();
}

}  // namespace

fw::Template<GroundRefs> groundTemplate() {
    const auto model = std::make_shared<const Model>(floorModel());
    return {"Ground", [model](fw::SceneObject& root) {
                root.setTag(GAME::Level::Tags::Ground);
                auto& refs = root.addComponent<GroundRefs>();
                addRenderer(root, *model, false);
                // Deeper than the floor looks: a part that a truck drives into it is pushed
                // back up, never out through the underside.
                auto& slab = root.addComponent<fw::BoxCollider>();
                slab.setCenter({kFloorCentre.x, L::kGroundY - kSlabDepth * 0.5f, kFloorCentre.z});
                slab.setSize({kFloorSize.x, kSlabDepth, kFloorSize.z});

                fw::SceneObject& zone =
                    makeChild(root, "GroundTrigger", {0.0f, L::kGroundY + 1.0f, kFloorCentre.z});
                zone.setTag(GAME::Level::Tags::Ground);
                auto& trigger = zone.addComponent<fw::BoxCollider>();
                trigger.setTrigger(true);
                trigger.setSize({kFloorSize.x, 2.0f, kFloorSize.z});
                trigger.setCenter({kFloorCentre.x, 0.0f, 0.0f});
                refs.trigger = &zone.addComponent<GAME::Common::CollisionCatcher>();
            }};
}

}  // namespace GAME::Content
