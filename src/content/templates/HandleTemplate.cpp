// The crank wheel on the machine's front. It faces the main view, so turning it about its own
// z axis spins it in plain sight while pasta comes out.
#include "content/WorldLayout.h"
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"

namespace GAME::Content {

namespace {

Model crankModel() {
    namespace P = Palette;
    ModelBuilder b("Crank");
    // The ring stands in the xy plane: the torus lies round y, so it is tipped over.
    b.add(Shape::torus(3.4f, 0.45f, 12, 4), place({}, {90, 0, 0}), P::kSteel);
    const MeshData spoke = Shape::box({6.4f, 0.5f, 0.4f});
    for (float angle : {0.0f, 60.0f, 120.0f}) b.add(spoke, place({}, {0, 0, angle}), P::kDarkSteel);
    b.add(Shape::cylinder(1.0f, 1.0f, Axis::z, 10), place({0, 0, -0.2f}), P::kDarkSteel);
    // The knob sticks out towards the viewer at the rim.
    b.add(Shape::cylinder(0.55f, 2.2f, Axis::z, 8), place({0, 3.4f, -1.3f}), P::kGrip);
    return b.build();
}

}  // namespace

fw::ObjectTemplate handleTemplate() {
    const auto model = std::make_shared<const Model>(crankModel());
    return {"Handle", [model](fw::SceneObject& root) {
                setLocal(root, Layout::kHandlePosition);
                addRenderer(root, *model, false);
            }};
}

}  // namespace GAME::Content
