// A truck with a long-nosed cab and a drop-side body.
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "content/templates/TruckLoadSpace.h"

namespace GAME::Content {

namespace T = TruckLoadSpace;
using GAME::Level::CargoRefs;

namespace {

// The level repaints slots 1 and 3; these are only the colours before it does.
constexpr glm::vec4 kPaint{0.9f, 0.4f, 0.2f, 1.0f};
constexpr glm::vec4 kTrim{0.6f, 0.25f, 0.12f, 1.0f};

// The truck lies along x with the cab at the +x end, made of boxes given by two opposite corners.
// The load space runs from -x to x and from -z to z; the walls are added outside it by w, so a
// change of thickness leaves that space as it is.
Model flatbedModel() {
    namespace P = Palette;
    ModelBuilder b("FlatbedTruck");
    const float x = T::kHalfLength, z = T::kHalfWidth, w = T::kWallThickness;
    addBoxBetween(b, {-x - w - 1.0f, 2.0f, -7.0f}, {x + 20.0f, T::kFloorBottom, 7.0f},
                  T::kChassisSlot, P::kRubber);
    // The body, its walls matching the colliders, with darker rails along their tops.
    addBoxBetween(b, {-x - w, T::kFloorBottom, -z - w}, {x + w, T::kFloorTop, z + w}, T::kTrimSlot,
                  kTrim);
    addBoxBetween(b, {-x - w, T::kFloorTop, -z - w}, {x + w, T::kNearWallTop, -z}, T::kPaintSlot,
                  kPaint);
    addBoxBetween(b, {-x - w, T::kFloorTop, z}, {x + w, T::kFarWallTop, z + w}, T::kPaintSlot,
                  kPaint);
    // The end walls run only between the side walls, which already fill the corners, so the boxes
    // meet without overlapping.
    addBoxBetween(b, {-x - w, T::kFloorTop, -z}, {-x, T::kFarWallTop, z}, T::kPaintSlot, kPaint);
    addBoxBetween(b, {x, T::kFloorTop, -z}, {x + w, T::kFarWallTop, z}, T::kPaintSlot, kPaint);
    addBoxBetween(b, {-x - w, T::kNearWallTop, -z - w - 0.2f},
                  {x + w, T::kNearWallTop + 0.8f, -z + 0.2f}, T::kTrimSlot, kTrim);
    addBoxBetween(b, {-x - w, T::kFarWallTop, z - 0.2f},
                  {x + w, T::kFarWallTop + 0.8f, z + w + 0.2f}, T::kTrimSlot, kTrim);
    // Cab and bonnet in front.
    const float cab = T::kCabBack;
    addBoxBetween(b, {cab, T::kFloorBottom, -z}, {cab + 10.0f, 17.0f, z}, T::kPaintSlot, kPaint);
    addBoxBetween(b, {cab + 10.0f, T::kFloorBottom, -z + 1.0f}, {cab + 17.0f, 11.0f, z - 1.0f},
                  T::kPaintSlot, kPaint);
    // The glass reaches 0.2 past the cab's front face at cab + 10; lying in one plane with the
    // paint, it would flicker.
    addBoxBetween(b, {cab + 9.8f, 12.0f, -z + 1.5f}, {cab + 10.2f, 16.0f, z - 1.5f}, T::kGlassSlot,
                  P::kGlass);
    // One box through the whole width serves as the window on both sides, standing out 0.2 from
    // each.
    addBoxBetween(b, {cab + 2.0f, 12.0f, -z - 0.2f}, {cab + 8.0f, 16.0f, z + 0.2f}, T::kGlassSlot,
                  P::kGlass);
    addBoxBetween(b, {cab + 16.8f, 6.5f, -z + 1.5f}, {cab + 17.4f, 8.0f, -z + 3.5f}, T::kLampSlot,
                  P::kLamp);
    addBoxBetween(b, {cab + 16.8f, 6.5f, z - 3.5f}, {cab + 17.4f, 8.0f, z - 1.5f}, T::kLampSlot,
                  P::kLamp);
    addBoxBetween(b, {cab + 17.0f, 3.0f, -z}, {cab + 18.0f, 5.0f, z}, T::kTrimSlot, kTrim);
    addBoxBetween(b, {cab + 16.9f, 8.5f, -5.0f}, {cab + 17.3f, 10.5f, 5.0f}, T::kChassisSlot,
                  P::kRubber);
    // Wheels, their axles across the lane.
    const MeshData wheel = Shape::cylinder(3.0f, 2.4f, Axis::z, 10);
    // Radius 3 with the centre at height 3 puts the lowest point of the wheels at 0. The last pair
    // stands under the bonnet, which runs from cab + 10 to cab + 17.
    for (float wx : {-18.0f, -10.0f, 16.0f, cab + 13.0f}) {
        for (float side : {-1.0f, 1.0f})
            b.addToSlot(wheel, place({wx, 3.0f, side * (z + 0.6f)}), T::kChassisSlot, P::kRubber);
    }
    return b.build();
}

}  // namespace

fw::Template<CargoRefs> flatbedTruckTemplate() {
    // Built once, when the template is made; the lambda keeps it through the shared pointer, so
    // cloning does not build the meshes again.
    const auto model = std::make_shared<const Model>(flatbedModel());
    return {"FlatbedTruck", [model](fw::SceneObject& root) {
                auto& refs = root.addComponent<CargoRefs>();
                refs.renderer = addRenderer(root, *model);
                const float cab = T::kCabBack, z = T::kHalfWidth;
                // The same two boxes as the cab and bonnet in flatbedModel, written out a second
                // time: change both together, or what T::build is given no longer matches what is
                // drawn.
                T::build(
                    root, refs,
                    {{{cab, T::kFloorBottom, -z}, {cab + 10.0f, 17.0f, z}},
                     {{cab + 10.0f, T::kFloorBottom, -z + 1.0f}, {cab + 17.0f, 11.0f, z - 1.0f}}});
            }};
}

}  // namespace GAME::Content
