// One cut pasta part. It stands at the end that was the sheet's front; its body child is
// stretched along +z to the cut length, and the pale cut face rides on the body's far end.
// The capsule collider runs along z and is resized by every cut; the body is heavy because the
// cuts push with impulses of several hundred, and uses continuous collision detection so a
// fast part cannot pass through a truck wall.
#include "content/PhysicsLayers.h"
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "framework/physics/Collider.h"
#include "framework/physics/Rigidbody.h"
#include "framework/render/ParticleEffect.h"
#include "level/Tags.h"

namespace GAME::Content {

using GAME::Level::PastaPartRefs;

namespace {

// The cut sets the part's scale to (1.2, 1.2, 1); the template starts there too.
constexpr glm::vec3 kStartScale{1.2f, 1.2f, 1.0f};
// 2.17 wide at that scale is 2.6, the width of a sheet.
constexpr float kBodyWidth = 2.17f;
// The cut multiplies this by 0.8: the capsule then sits just inside the square body.
constexpr float kColliderRadius = 1.15f;
constexpr float kMass = 250.0f;

struct PartModels {
    Model body;
    Model cutFace;
};

PartModels buildModels() {
    PartModels m;
    // Unit length along y from 0 to 1, so a y scale of d makes it d long.
    m.body =
        ModelBuilder("PastaPartBody")
            .add(Shape::box({kBodyWidth, 1.0f, kBodyWidth}), place({0, 0.5f, 0}), glm::vec4(1.0f))
            .build();
    m.cutFace = ModelBuilder("PastaPartCut")
                    .add(Shape::quad(kBodyWidth * 0.8f, kBodyWidth * 0.8f), place({}, {90, 0, 0}),
                         Palette::kDough)
                    .build();
    return m;
}

}  // namespace

fw::Template<PastaPartRefs> pastaPartTemplate() {
    const auto models = std::make_shared<const PartModels>(buildModels());
    return {"PastaPart", [models](fw::SceneObject& root) {
                root.setTag(GAME::Level::Tags::PastaPart);
                root.setLayer(Layers::kPart);
                root.transform().setLocalScale(kStartScale);
                auto& refs = root.addComponent<PastaPartRefs>();
                refs.startScale = kStartScale;

                auto& body = root.addComponent<fw::Rigidbody>();
                body.setMass(kMass);
                body.setContinuousCollision(true);
                // Damped, so parts that land on the heap settle rather than roll off it.
                body.setDamping(0.2f, 0.6f);
                refs.body = body;
                auto& coll = root.addComponent<fw::CapsuleCollider>();
                coll.setDirection(2);
                coll.setRadius(kColliderRadius);
                coll.setHeight(3.0f);
                coll.setCenter({0.0f, 0.0f, 1.5f});
                refs.coll = coll;

                // Turned so that its y axis, which the cut stretches, runs along the part's z.
                fw::SceneObject& cylinder = makeChild(root, "Cylinder", {}, {90, 0, 0});
                cylinder.setLayer(Layers::kPart);
                refs.cylinder = cylinder;
                refs.renderers.emplace_back(addRenderer(cylinder, models->body));
                refs.cap1 = makeChild(root, "FrontEnd");
                // A child of the body, so it stays on the far end whatever the cut length.
                fw::SceneObject& cut = makeChild(cylinder, "CutEnd", {0.0f, 1.01f, 0.0f});
                refs.cap2 = cut;
                refs.insideRenderer = addRenderer(cut, models->cutFace, false);

                fw::SceneObject& crumbs = makeChild(root, "Crumbs");
                fw::ParticleSettings settings;
                settings.burstCount = 3;
                settings.lifetime = 0.5f;
                settings.loop = true;
                settings.startSize = 0.1f;
                settings.colors = {Palette::kDough};
                crumbs.addComponent<fw::ParticleEffect>(std::move(settings));
                crumbs.setActive(false);
                refs.pastaParticles.emplace_back(crumbs);
            }};
}

}  // namespace GAME::Content
