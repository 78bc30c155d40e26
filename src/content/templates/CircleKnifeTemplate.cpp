// The circle knife: a two-sided blade on a hub at the centre of the grid. Turning half a turn
// sweeps every sheet, since each half reaches past the grid's corners.
#include "content/WorldLayout.h"
#include "content/meshes/Palette.h"
#include "content/templates/KnifeParts.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"

namespace GAME::Content {

using GAME::Knives::KnifeRefs;

namespace {

// The grid's corners lie 30 units from its centre, plus the sheets' half width.
constexpr float kBladeLength = 66.0f;

Model circleKnifeModel() {
    namespace P = Palette;
    ModelBuilder b("CircleKnife");
    const float d = KnifeParts::kZoneDepth;
    b.add(Shape::box({kBladeLength, 0.35f, d}), place({}), P::kSteel);
    b.add(Shape::box({kBladeLength, 0.9f, 0.7f}), place({0, 0, -d * 0.5f}), P::kDarkSteel);
    b.add(Shape::cylinder(2.6f, d + 1.0f, Axis::z, 12), place({}), P::kDarkSteel);
    b.add(Shape::cylinder(1.2f, d + 1.6f, Axis::z, 8), place({}), P::kGrip);
    return b.build();
}

}  // namespace

fw::Template<KnifeRefs> circleKnifeTemplate() {
    const auto model = std::make_shared<const Model>(circleKnifeModel());
    return {"CircleKnife", [model](fw::SceneObject& root) {
                setLocal(root, {Layout::kGridCentre.x, Layout::kGridCentre.y, Layout::kKnifeZ});
                auto& refs = root.addComponent<KnifeRefs>();
                refs.renderer = addRenderer(root, *model);
                KnifeParts::build(root, refs, kBladeLength);
                refs.endOfKnife = makeChild(root, "EndOfKnife", {kBladeLength * 0.5f, 0.0f, 0.0f});
            }};
}

}  // namespace GAME::Content
