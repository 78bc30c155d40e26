// A truck with a flat-fronted cab over the engine and a ribbed tipper body.
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "content/templates/TruckLoadSpace.h"

namespace GAME::Content {

namespace T = TruckLoadSpace;
using GAME::Level::CargoRefs;

namespace {

// The level repaints slots 1 and 3; these are only the colours before it does.
constexpr glm::vec4 kPaint{0.25f, 0.5f, 0.9f, 1.0f};
constexpr glm::vec4 kTrim{0.15f, 0.3f, 0.6f, 1.0f};

// Laid out in the truck's frame, with y = 0 on the ground. Half length 25, half width 10 and wall
// thickness 2 put the outside of the body at x = ±27 and z = ±12. The solid colliders are made
// apart from this, in T::build, so reshaping a wall here does not move what parts hit.
Model tipperModel() {
    namespace P = Palette;
    ModelBuilder b("TipperTruck");
    const float x = T::kHalfLength, z = T::kHalfWidth, w = T::kWallThickness;
    addBoxBetween(b, {-x - w, 1.5f, -6.0f}, {x + 14.0f, T::kFloorBottom, 6.0f}, T::kChassisSlot,
                  P::kRubber);
    // The floor covers the whole outer footprint and the walls stand on its top, at y = 6.
    addBoxBetween(b, {-x - w, T::kFloorBottom, -z - w}, {x + w, T::kFloorTop, z + w}, T::kTrimSlot,
                  kTrim);
    addBoxBetween(b, {-x - w, T::kFloorTop, -z - w}, {x + w, T::kNearWallTop, -z}, T::kPaintSlot,
                  kPaint);
    addBoxBetween(b, {-x - w, T::kFloorTop, z}, {x + w, T::kFarWallTop, z + w}, T::kPaintSlot,
                  kPaint);
    // The end walls fit between the side walls, from z = -10 to 10, so the corners belong to the
    // side walls.
    addBoxBetween(b, {-x - w, T::kFloorTop, -z}, {-x, T::kFarWallTop, z}, T::kPaintSlot, kPaint);
    addBoxBetween(b, {x, T::kFloorTop, -z}, {x + w, T::kFarWallTop + 2.0f, z}, T::kPaintSlot,
                  kPaint);
    // Ribs down the outside of the walls.
    for (float rx = -x + 5.0f; rx < x; rx += 10.0f) {
        // Ribs come at x = -20, -10, 0, 10 and 20, and each stops at the top of its own wall: 11
        // on the near side, 15 on the far side.
        addBoxBetween(b, {rx - 0.5f, T::kFloorBottom, -z - w - 0.6f},
                      {rx + 0.5f, T::kNearWallTop, -z - w}, T::kTrimSlot, kTrim);
        addBoxBetween(b, {rx - 0.5f, T::kFloorBottom, z + w},
                      {rx + 0.5f, T::kFarWallTop, z + w + 0.6f}, T::kTrimSlot, kTrim);
    }
    // The hinge the body tips on.
    b.addToSlot(Shape::cylinder(1.0f, 2.0f * z, Axis::z, 8),
                place({-x - w - 0.5f, T::kFloorBottom, 0}), T::kChassisSlot, P::kDarkSteel);
    // A rounded cab sitting over the front axle.
    const float cab = T::kCabBack + 0.5f;
    // Placed by its centre, so half the length of 12 is added: it spans x = 28.5 to 40.5 and y = 3
    // to 17.
    b.addToSlot(Shape::roundedBox({12.0f, 14.0f, 2.0f * z}, 1.5f, 1), place({cab + 6.0f, 10.0f, 0}),
                T::kPaintSlot, kPaint);
    // The windscreen runs from x = 40.4 to 40.8, through the cab's face at 40.5, so the two
    // surfaces never coincide and flicker.
    addBoxBetween(b, {cab + 11.9f, 11.0f, -z + 1.2f}, {cab + 12.3f, 15.5f, z - 1.2f}, T::kGlassSlot,
                  P::kGlass);
    addBoxBetween(b, {cab + 3.0f, 11.0f, -z - 0.2f}, {cab + 10.0f, 15.5f, z + 0.2f}, T::kGlassSlot,
                  P::kGlass);
    addBoxBetween(b, {cab + 3.0f, 17.0f, -6.0f}, {cab + 9.0f, 17.8f, 6.0f}, T::kLampSlot, P::kLamp);
    addBoxBetween(b, {cab + 11.8f, 4.0f, -z}, {cab + 12.8f, 6.0f, z}, T::kTrimSlot, kTrim);
    addBoxBetween(b, {cab + 11.9f, 7.0f, -z + 1.0f}, {cab + 12.5f, 8.5f, -z + 3.0f}, T::kLampSlot,
                  P::kLamp);
    addBoxBetween(b, {cab + 11.9f, 7.0f, z - 3.0f}, {cab + 12.5f, 8.5f, z - 1.0f}, T::kLampSlot,
                  P::kLamp);
    // Radius 3.2 at height 3.2 rests the tyres on the ground.
    const MeshData wheel = Shape::cylinder(3.2f, 2.6f, Axis::z, 10);
    for (float wx : {-16.0f, -8.0f, cab + 6.0f}) {
        for (float side : {-1.0f, 1.0f})
            b.addToSlot(wheel, place({wx, 3.2f, side * (z + 0.6f)}), T::kChassisSlot, P::kRubber);
    }
    return b.build();
}

}  // namespace

fw::Template<CargoRefs> tipperTruckTemplate() {
    const auto model = std::make_shared<const Model>(tipperModel());
    return {"TipperTruck", [model](fw::SceneObject& root) {
                auto& refs = root.addComponent<CargoRefs>();
                refs.renderer = addRenderer(root, *model);
                // The same cab offset as in tipperModel; change both together. The solid box
                // starts at 28, where the front wall's collider ends, so no gap is left between
                // them, and it ends at 40.5 with the drawn cab.
                const float cab = T::kCabBack + 0.5f, z = T::kHalfWidth;
                T::build(root, refs, {{{T::kCabBack, 3.0f, -z}, {cab + 12.0f, 17.0f, z}}});
            }};
}

}  // namespace GAME::Content
