// The straight knife: a long flat blade with a grip at each end. It lies along its x axis, so
// it cuts rows as it runs down, columns turned by 90 degrees and diagonals by 45; long enough
// to cross the grid's diagonal.
#include "content/meshes/Palette.h"
#include "content/templates/KnifeParts.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"

namespace GAME::Content {

using GAME::Knives::KnifeRefs;

namespace {

constexpr float kBladeLength = 64.0f;

Model straightKnifeModel() {
    namespace P = Palette;
    ModelBuilder b("StraightKnife");
    const float d = KnifeParts::kZoneDepth;
    b.add(Shape::box({kBladeLength, 0.35f, d}), place({}), P::kSteel);
    // A thicker back edge on the side towards the viewer.
    b.add(Shape::box({kBladeLength, 0.9f, 0.7f}), place({0, 0, -d * 0.5f}), P::kDarkSteel);
    const MeshData grip = Shape::cylinder(0.9f, 3.5f, Axis::x, 8);
    b.add(grip, place({kBladeLength * 0.5f + 1.75f, 0, 0}), P::kGrip);
    b.add(grip, place({-kBladeLength * 0.5f - 1.75f, 0, 0}), P::kGrip);
    return b.build();
}

}  // namespace

fw::Template<KnifeRefs> straightKnifeTemplate() {
    const auto model = std::make_shared<const Model>(straightKnifeModel());
    return {"StraightKnife", [model](fw::SceneObject& root) {
                auto& refs = root.addComponent<KnifeRefs>();
                refs.renderer = addRenderer(root, *model);
                KnifeParts::build(root, refs, kBladeLength);
                refs.endOfKnife = makeChild(root, "EndOfKnife", {kBladeLength * 0.5f, 0.0f, 0.0f});
            }};
}

}  // namespace GAME::Content
