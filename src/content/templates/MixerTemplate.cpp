// The mixing machine: a big body in the theme's colour whose front face the pasta comes out
// of, a darker face plate, hopper and base, and the point above the hopper's mouth that
// thrown objects fly to.
#include "content/WorldLayout.h"
#include "content/meshes/Palette.h"
#include "content/templates/TemplateKit.h"
#include "content/templates/Templates.h"
#include "framework/physics/Collider.h"

namespace GAME::Content {

namespace L = Layout;
using GAME::Level::WallRefs;

namespace {

struct MixerModels {
    Model body;
    Model facePlate;
    Model hopper;
    Model base;
};

// The theme paints each renderer's first material, so every part is one colour.
Model single(const char* name, const MeshData& mesh, const glm::mat4& placement) {
    return ModelBuilder(name).add(mesh, placement, glm::vec4(1.0f)).build();
}

MixerModels buildModels() {
    const glm::vec3 size = L::kMachineMax - L::kMachineMin;
    const glm::vec3 centre = (L::kMachineMax + L::kMachineMin) * 0.5f;
    MixerModels m;
    m.body = single("MixerBody", Shape::roundedBox(size, 2.0f, 1), place(centre));

    // The plate round the pasta holes, with a rim and bolts along its edge.
    ModelBuilder plate("MixerFacePlate");
    const glm::vec3 plateCentre{L::kGridCentre.x, L::kGridCentre.y, L::kMachineFrontZ - 0.2f};
    const float plateHalf = L::kGridHalfSpan + 2.6f;
    const glm::vec4 white(1.0f);
    plate.add(Shape::box({2.0f * plateHalf, 2.0f * plateHalf, 0.4f}), place(plateCentre), white);
    for (int side = 0; side < 4; ++side) {
        const bool vertical = side >= 2;
        const float sign = (side % 2 == 0) ? -1.0f : 1.0f;
        const glm::vec3 offset = vertical ? glm::vec3(sign * plateHalf, 0, -0.4f)
                                          : glm::vec3(0, sign * plateHalf, -0.4f);
        const glm::vec3 rim = vertical ? glm::vec3(1.2f, 2.0f * plateHalf + 1.2f, 1.0f)
                                       : glm::vec3(2.0f * plateHalf + 1.2f, 1.2f, 1.0f);
        plate.add(Shape::box(rim), place(plateCentre + offset), white);
    }
    m.facePlate = plate.build();

    // A funnel on a short neck; the drop circle lies on its wide mouth.
    ModelBuilder hopper("MixerHopper");
    const float mouthY = L::kHopperMouth.y;
    hopper.add(Shape::cylinder(4.5f, 4.0f, Axis::y, 10),
               place({L::kHopperMouth.x, L::kMachineMax.y + 1.5f, L::kHopperMouth.z}), white);
    hopper.add(Shape::cone(9.5f, 6.5f, Axis::y, 12),
               place({L::kHopperMouth.x, mouthY - 3.25f, L::kHopperMouth.z}, {180, 0, 0}), white);
    hopper.add(Shape::torus(9.5f, 0.6f, 12, 4),
               place({L::kHopperMouth.x, mouthY, L::kHopperMouth.z}), white);
    m.hopper = hopper.build();

    const glm::vec3 baseMin{L::kMachineMin.x + 2.5f, L::kGroundY, L::kMachineBaseFrontZ};
    const glm::vec3 baseMax{L::kMachineMax.x - 2.5f, L::kMachineMin.y, L::kMachineMax.z};
    m.base = single("MixerBase", Shape::box(baseMax - baseMin), place((baseMax + baseMin) * 0.5f));
    return m;
}

}  // namespace

fw::Template<WallRefs> mixerTemplate() {
    const auto models = std::make_shared<const MixerModels>(buildModels());
    return {"Mixer", [models](fw::SceneObject& root) {
                auto& refs = root.addComponent<WallRefs>();

                fw::SceneObject& body = makeChild(root, "Body");
                refs.mixerRenderersColor1.emplace_back(addRenderer(body, models->body, false));
                // Parts that are thrown against the machine bounce off its front.
                auto& solid = body.addComponent<fw::BoxCollider>();
                solid.setCenter((L::kMachineMax + L::kMachineMin) * 0.5f);
                solid.setSize(L::kMachineMax - L::kMachineMin);

                for (const auto& [name, model] :
                     {std::pair{"FacePlate", &models->facePlate},
                      std::pair{"Hopper", &models->hopper}, std::pair{"Base", &models->base}}) {
                    fw::SceneObject& part = makeChild(root, name);
                    refs.mixerRenderersColor2.emplace_back(addRenderer(part, *model, false));
                }

                refs.throwPosition = &makeChild(root, "ThrowPosition", L::kThrowPosition);
            }};
}

}  // namespace GAME::Content
