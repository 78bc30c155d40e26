/*
 * Builds the figure's mesh from two legs, a body and a head, and a matching list of materials. The
 * Slot values index both, so a new slot needs a new material entry as well.
 */
#include "content/modules/CharacterFigure.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFactory.h"

namespace GAME::Content::Modules {

namespace fw = pm::framework;
using pm::platform::MeshFactory;

namespace {

enum Slot { kLegs = 0, kBody = 1, kHead = 2 };

constexpr float kLegLength = 1.0f;
constexpr float kBodyLength = 2.2f;
constexpr float kHeadRadius = 0.45f;

glm::mat4 at(float x, float y) {
    return glm::translate(glm::mat4(1.0f), {x, y, 0.0f});
}

}  // namespace

fw::MeshPtr characterFigureMesh() {
    pm::platform::MeshBuilder builder;
    const auto leg = MeshFactory::cylinder(0.2f, kLegLength, pm::platform::Axis::y, 6);
    // Raising a leg by half its length puts its foot at y 0, the figure's origin.
    builder.add(leg, at(-0.25f, kLegLength * 0.5f), kLegs);
    builder.add(leg, at(0.25f, kLegLength * 0.5f), kLegs);
    // The body overlaps the legs' tops so no gap shows at the hips.
    const float bodyCentre = kLegLength - 0.2f + kBodyLength * 0.5f;
    builder.add(MeshFactory::capsule(0.55f, kBodyLength, pm::platform::Axis::y, 8, 1),
                at(0.0f, bodyCentre), kBody);
    builder.add(MeshFactory::sphere(kHeadRadius, 8, 5), at(0.0f, kCharacterHeight - kHeadRadius),
                kHead);
    return std::make_shared<const fw::Mesh>(fw::Mesh{"Character", builder.build()});
}

std::vector<fw::Material> characterFigureMaterials() {
    // The size has to stay one above the highest Slot value.
    std::vector<fw::Material> materials(3);
    materials[kLegs].color = {0.20f, 0.22f, 0.35f, 1.0f};
    materials[kBody].color = {0.90f, 0.35f, 0.25f, 1.0f};
    materials[kHead].color = {0.98f, 0.80f, 0.65f, 1.0f};
    return materials;
}

}  // namespace GAME::Content::Modules
