// One pasta sheet of the grid: a square rod whose front end is the picture's pixel. The sheet
// stands at its front end and reaches back into the machine, so however far it has come out
// there is no gap behind it. Its slicing collider sits on a child tagged "Pasta", on a layer
// that meets only the knives.
#include "content/PhysicsLayers.h"
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "framework/physics/Collider.h"
#include "framework/render/ParticleEffect.h"
#include "level/Tags.h"

namespace GAME::Content {

using GAME::Level::PastaRefs;

namespace {

// Back from the front end; more than the furthest a sheet comes out, so its back stays inside.
constexpr float kRodLength = 12.0f;
// The grid subtracts 2 from the x and y scale, leaving 2.6 of the 3 units between sheets.
constexpr glm::vec3 kTemplateScale{4.6f, 4.6f, 1.0f};

struct SheetModels {
    Model rod;
    Model back;
};

SheetModels buildModels() {
    SheetModels m;
    m.rod = ModelBuilder("PastaSheet")
                .add(Shape::box({1.0f, 1.0f, kRodLength}), place({0, 0, kRodLength * 0.5f}),
                     glm::vec4(1.0f))
                .build();
    m.back = ModelBuilder("PastaSheetBack")
                 .add(Shape::quad(0.9f, 0.9f), place({0, 0, kRodLength + 0.01f}, {0, 180, 0}),
                      Palette::kDough)
                 .build();
    return m;
}

}  // namespace

fw::Template<PastaRefs> pastaSheetTemplate() {
    const auto models = std::make_shared<const SheetModels>(buildModels());
    return {"PastaSheet", [models](fw::SceneObject& root) {
                root.transform().setLocalScale(kTemplateScale);
                auto& refs = root.addComponent<PastaRefs>();
                refs.renderer = addRenderer(root, models->rod, false);
                refs.insideRenderer = addRenderer(makeChild(root, "Inside"), models->back, false);

                fw::SceneObject& cutter = makeChild(root, "Cutter");
                cutter.setTag(GAME::Level::Tags::Pasta);
                cutter.setLayer(Layers::kSheet);
                auto& collider = cutter.addComponent<fw::BoxCollider>();
                collider.setTrigger(true);
                collider.setSize({1.0f, 1.0f, kRodLength});
                collider.setCenter({0.0f, 0.0f, kRodLength * 0.5f});

                fw::SceneObject& sparkle = makeChild(root, "Sparkle", {0.0f, 0.0f, -0.5f});
                fw::ParticleSettings settings;
                settings.burstCount = 4;
                settings.lifetime = 0.6f;
                settings.loop = true;
                settings.startSize = 0.12f;
                settings.colors = {Palette::kDough};
                sparkle.addComponent<fw::ParticleEffect>(settings);
                sparkle.setActive(false);
                refs.pastaParticleObject = sparkle;
            }};
}

}  // namespace GAME::Content
