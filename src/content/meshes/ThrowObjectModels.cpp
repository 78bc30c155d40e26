/*
 * Models each object to throw from a few primitive shapes and pairs it with a collider size and
 * its picture's colours. throwObjectModel picks a function by name; that function places its parts
 * through a ModelBuilder, which turns colours into material slots, and returns the finished
 * record. Nothing is cached, so a repeated call builds the geometry again. Collider sizes are
 * written by hand, so they have to follow any change to the parts.
 */
#include "content/meshes/ThrowObjectModels.h"

#include <stdexcept>
#include <string>

#include "content/meshes/Palette.h"

namespace GAME::Content {

namespace {

namespace P = Palette;
using glm::vec3;

// With radius 1, the scale given to place is the half-size on each axis: {3.0, 2.3, 2.4} makes a
// body 6 long. For unitBox, with edges of 1, the scale is the full size.
MeshData unitSphere() {
    return Shape::sphere(1.0f);
}
MeshData smallSphere() {
    return Shape::sphere(1.0f, 8, 5);
}
MeshData unitBox() {
    return Shape::box(vec3(1.0f));
}

ThrowObjectModel key() {
    ModelBuilder b("Key");
    b.add(Shape::torus(2.3f, 0.75f, 10, 4), place({-3.6f, 0, 0}), P::kGold);
    // The empty braces mean zero angles. Used for the scale they would also give zero, not the
    // default of one, and collapse the part.
    b.add(unitBox(), place({2.2f, 0, 0}, {}, {6.6f, 1.0f, 1.2f}), P::kGold);
    b.add(unitBox(), place({-0.4f, 0, 0}, {}, {0.8f, 1.4f, 1.8f}), P::kDarkGold);
    b.add(unitBox(), place({3.9f, 0, 1.4f}, {}, {0.9f, 0.9f, 2.0f}), P::kDarkGold);
    b.add(unitBox(), place({5.0f, 0, 1.1f}, {}, {0.9f, 0.9f, 1.4f}), P::kDarkGold);
    return {b.build(), {12.4f, 1.6f, 6.2f}, {P::kGold, P::kDarkGold}};
}

ThrowObjectModel chickenLeg() {
    ModelBuilder b("ChickenLeg");
    // With turn on the left, the placed parts rotate together about the model's origin, so their
    // positions can be written as if the leg lay straight along x.
    const glm::mat4 turn = place({}, {0, -20, 0});
    b.add(unitSphere(), turn * place({-1.6f, 0.2f, 0}, {}, {3.0f, 2.3f, 2.4f}), P::kRoast);
    b.add(Shape::cylinder(0.6f, 4.2f, Axis::x, 8), turn * place({2.6f, 0, 0}), P::kBone);
    b.add(smallSphere(), turn * place({4.9f, 0, 0.55f}, {}, vec3(0.85f)), P::kBone);
    b.add(smallSphere(), turn * place({4.9f, 0, -0.55f}, {}, vec3(0.85f)), P::kBone);
    return {b.build(), {10.0f, 4.8f, 6.8f}, {P::kRoast, P::kBone}};
}

ThrowObjectModel cheese() {
    ModelBuilder b("Cheese");
    // A triangle of radius 4.6 reaches 4.6 one way from its centre and 2.3 the other; the shift of
    // 4.6 / 4 = 1.15 centres its 6.9 depth on the origin.
    b.add(Shape::prism(4.6f, 3.2f, 3), place({0, 0, 1.15f}), P::kCheese);
    const MeshData hole = Shape::disc(0.55f, 8);
    // The prism's top is at 3.2 / 2 = 1.6, so the holes lie 0.01 above it to keep the two surfaces
    // from flickering.
    b.add(hole, place({0.5f, 1.61f, 1.5f}), P::kCheeseHole);
    b.add(hole, place({-1.4f, 1.61f, 2.4f}, {}, vec3(0.8f)), P::kCheeseHole);
    b.add(hole, place({1.5f, 1.61f, 2.6f}, {}, vec3(1.2f)), P::kCheeseHole);
    b.add(hole, place({-0.2f, 1.61f, -1.0f}, {}, vec3(0.7f)), P::kCheeseHole);
    return {b.build(), {8.0f, 3.2f, 6.9f}, {P::kCheese, P::kCheeseHole}};
}

ThrowObjectModel gem(const char* name, float radius, float height, int facets,
                     const glm::vec4& colour, const glm::vec4& light) {
    ModelBuilder b(name);
    b.add(Shape::gem(radius, height, facets), place({}), colour);
    // For Diamond1, 4.8 high, the light face sits at 2.41, just clear of the stone's top at 2.4.
    b.add(Shape::disc(radius * 0.53f, facets), place({0, height * 0.5f + 0.01f, 0}), light);
    return {b.build(), {radius * 2.0f, height, radius * 2.0f}, {colour, light}};
}

ThrowObjectModel house() {
    ModelBuilder b("House");
    b.add(unitBox(), place({0, -2.4f, 0}, {}, {6.0f, 4.4f, 5.2f}), P::kWall);
    // The roof spans y -1.25 to 4.6 and so sinks into the walls, which end at -0.2. The walls'
    // foot at -4.6 balances the ridge, which centres the height of 9.2.
    b.add(Shape::prism(3.9f, 6.2f, 3, Axis::z), place({0, 0.7f, 0}), P::kRoofRed);
    b.add(unitBox(), place({1.8f, 2.5f, 1.0f}, {}, {1.0f, 2.4f, 1.0f}), P::kChimney);
    // The wall's front is at z -2.6, while the door and windows span -2.75 to -2.55: rooted in the
    // wall and standing out by 0.15.
    b.add(unitBox(), place({0, -3.45f, -2.65f}, {}, {1.3f, 2.3f, 0.2f}), P::kDoor);
    b.add(unitBox(), place({1.9f, -2.0f, -2.65f}, {}, {1.1f, 1.1f, 0.2f}), P::kGlass);
    b.add(unitBox(), place({-1.9f, -2.0f, -2.65f}, {}, {1.1f, 1.1f, 0.2f}), P::kGlass);
    return {b.build(), {6.8f, 9.2f, 6.2f}, {P::kRoofRed, P::kWall, P::kDoor}};
}

ThrowObjectModel ham() {
    ModelBuilder b("Ham");
    const glm::mat4 turn = place({}, {0, 15, 0});
    b.add(unitSphere(), turn * place({-0.8f, 0, 0}, {}, {3.4f, 2.6f, 2.8f}), P::kHamPink);
    b.add(smallSphere(), turn * place({-4.0f, 0, 0}, {}, {0.5f, 2.3f, 2.5f}), P::kHamFat);
    b.add(Shape::cylinder(0.55f, 3.2f, Axis::x, 8), turn * place({3.6f, 0.3f, 0}), P::kBone);
    b.add(smallSphere(), turn * place({5.2f, 0.35f, 0}, {}, vec3(0.85f)), P::kBone);
    return {b.build(), {10.6f, 5.2f, 7.0f}, {P::kHamPink, P::kHamFat, P::kBone}};
}

ThrowObjectModel steak() {
    ModelBuilder b("Steak");
    const MeshData slab = Shape::cylinder(1.0f, 1.0f, Axis::y, 12);
    b.add(slab, place({0, -0.05f, 0}, {}, {4.4f, 1.0f, 3.3f}), P::kSteakFat);
    // The meat tops out at 0.55 against the fat's 0.45 and is 0.4 smaller in radius, so the fat
    // shows as a rim.
    b.add(slab, place({0, 0.0f, 0}, {}, {4.0f, 1.1f, 2.9f}), P::kSteakRed);
    b.add(unitBox(), place({0.4f, 0.05f, 0}, {}, {0.6f, 1.2f, 5.2f}), P::kBone);
    b.add(unitBox(), place({-1.0f, 0.05f, 1.7f}, {}, {3.0f, 1.2f, 0.6f}), P::kBone);
    for (float z : {-1.3f, 0.0f, 1.3f}) {
        // The strips span y 0.54 to 0.62, breaking through the meat's top at 0.55.
        b.add(unitBox(), place({-0.3f, 0.58f, z}, {0, 30, 0}, {4.6f, 0.08f, 0.35f}), P::kGrillMark);
    }
    // The main colours need not cover every slot: the grill marks are left out here.
    return {b.build(), {8.8f, 1.3f, 6.6f}, {P::kSteakRed, P::kSteakFat, P::kBone}};
}

ThrowObjectModel emerald() {
    ModelBuilder b("Diamond3");
    // Without it the stone runs from -2.8 at the cone's tip to 1.45 on top, with its middle at
    // -0.675.
    const float lift = 0.68f;  // centres the stone's height on its origin
    b.add(Shape::prism(3.2f, 1.4f, 8), place({0, 0.3f + lift, 0}), P::kGreenGem);
    b.add(Shape::prism(2.2f, 0.5f, 8), place({0, 1.2f + lift, 0}), P::kGreenGemLight);
    // Half a turn about x points the cone down; its wide end meets the underside of the widest
    // prism, both at -0.4 before the lift.
    b.add(Shape::cone(3.2f, 2.4f, Axis::y, 8), place({0, -1.6f + lift, 0}, {180, 0, 0}),
          P::kGreenGemDark);
    return {b.build(), {6.4f, 4.3f, 6.4f}, {P::kGreenGem, P::kGreenGemLight, P::kGreenGemDark}};
}

ThrowObjectModel sprout() {
    ModelBuilder b("Sprout");
    const MeshData leaf = Shape::sphere(1.0f, 6, 4);
    b.add(unitSphere(), place({0, 0.3f, 0}, {}, vec3(2.9f)), P::kSproutGreen);
    b.add(leaf, place({1.2f, 2.2f, -1.2f}, {20, 0, -30}, {2.2f, 0.5f, 1.6f}), P::kSproutLight);
    b.add(leaf, place({-1.5f, 1.7f, -1.6f}, {-15, 0, 35}, {2.0f, 0.5f, 1.5f}), P::kSproutLight);
    b.add(leaf, place({0.4f, -0.1f, -2.8f}, {80, 0, 0}, {1.8f, 0.5f, 1.6f}), P::kSproutLight);
    b.add(Shape::cylinder(0.8f, 1.0f, Axis::y, 6), place({0, -2.8f, 0}), P::kStalk);
    return {b.build(), {5.8f, 6.6f, 5.8f}, {P::kSproutGreen, P::kSproutLight}};
}

ThrowObjectModel candy() {
    ModelBuilder b("Candy");
    b.add(unitSphere(), place({}, {}, {2.4f, 2.0f, 2.0f}), P::kCandyRed);
    const MeshData stripe = Shape::torus(1.85f, 0.3f, 8, 3);
    // The quarter turn about z swings the ring's axis from y to x, so the stripe wraps round the
    // candy's length.
    b.add(stripe, place({0.9f, 0, 0}, {0, 0, 90}), P::kCandyStripe);
    b.add(stripe, place({-0.9f, 0, 0}, {0, 0, 90}), P::kCandyStripe);
    const MeshData twist = Shape::cone(1.6f, 2.4f, Axis::x, 8);
    b.add(twist, place({-3.4f, 0, 0}), P::kWrapper);
    // Turned half round so that its point faces the candy like the other one's.
    b.add(twist, place({3.4f, 0, 0}, {0, 180, 0}), P::kWrapper);
    return {b.build(), {9.2f, 4.0f, 4.0f}, {P::kCandyRed, P::kCandyStripe, P::kWrapper}};
}

ThrowObjectModel waterMelon() {
    ModelBuilder b("WaterMelon");
    // Without it the slice runs from -3.65 under the rind to 4.4 at the tip, with its middle at
    // 0.375.
    const float drop = -0.38f;  // centres the slice's height on its origin
    b.add(Shape::prism(4.4f, 1.8f, 3, Axis::z), place({0, drop, 0}), P::kMelonRed);
    b.add(unitBox(), place({0, -2.5f + drop, 0}, {}, {7.8f, 0.6f, 1.9f}), P::kMelonPale);
    b.add(unitBox(), place({0, -3.2f + drop, 0}, {}, {8.2f, 0.9f, 2.0f}), P::kMelonRind);
    const vec3 seed{0.35f, 0.55f, 0.2f};
    for (const glm::vec2 at : {glm::vec2(-1.2f, -0.9f), glm::vec2(1.2f, -0.9f), glm::vec2(0, 0.3f),
                               glm::vec2(-0.6f, 1.6f), glm::vec2(0.6f, 1.6f)}) {
        // The flesh's front is at z -0.9 and the seeds span -1.02 to -0.82, so they show on that
        // side alone.
        b.add(unitBox(), place({at.x, at.y + drop, -0.92f}, {}, seed), P::kSeed);
    }
    return {b.build(), {8.2f, 8.1f, 2.0f}, {P::kMelonRed, P::kMelonRind, P::kSeed}};
}

}  // namespace

// Matching is exact and case-sensitive. A name added to kThrowObjectNames needs a branch here too,
// or asking for it throws.
ThrowObjectModel throwObjectModel(std::string_view name) {
    if (name == "Key") return key();
    if (name == "ChickenLeg") return chickenLeg();
    if (name == "Cheese") return cheese();
    if (name == "Diamond1") return gem("Diamond1", 3.6f, 4.8f, 8, P::kBlueGem, P::kBlueGemLight);
    if (name == "House") return house();
    if (name == "Ham") return ham();
    if (name == "Diamond2") return gem("Diamond2", 3.0f, 6.2f, 6, P::kPinkGem, P::kPinkGemLight);
    if (name == "Steak") return steak();
    if (name == "Diamond3") return emerald();
    if (name == "Sprout") return sprout();
    if (name == "Candy") return candy();
    if (name == "WaterMelon") return waterMelon();
    throw std::invalid_argument("no model for the object to throw '" + std::string(name) + "'");
}

}  // namespace GAME::Content
