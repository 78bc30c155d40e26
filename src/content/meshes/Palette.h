/*
 * Holds the shared model colours as compile-time RGBA values between 0 and 1, all with an alpha of
 * 1. ModelBuilder::add compares colours by value to choose a material slot, so within one model
 * two constants with equal values would merge into one slot, while the smallest difference opens
 * another. Changing a value therefore can change a model's slot count as well as its look.
 */
#pragma once
// The fixed colours of the models; the theme colours come from the settings.
#include <glm/glm.hpp>

namespace GAME::Content::Palette {

constexpr glm::vec4 kSteel{0.78f, 0.81f, 0.85f, 1.0f};
constexpr glm::vec4 kDarkSteel{0.36f, 0.39f, 0.44f, 1.0f};
constexpr glm::vec4 kRubber{0.16f, 0.16f, 0.18f, 1.0f};
// Opaque like the rest, despite the name; the house's windows use it.
constexpr glm::vec4 kGlass{0.55f, 0.8f, 0.95f, 1.0f};
constexpr glm::vec4 kLamp{1.0f, 0.86f, 0.35f, 1.0f};
constexpr glm::vec4 kGrip{0.7f, 0.2f, 0.18f, 1.0f};
constexpr glm::vec4 kWood{0.72f, 0.5f, 0.3f, 1.0f};
constexpr glm::vec4 kFloor{0.56f, 0.6f, 0.64f, 1.0f};
constexpr glm::vec4 kLane{0.4f, 0.41f, 0.45f, 1.0f};
constexpr glm::vec4 kLaneMark{0.96f, 0.9f, 0.55f, 1.0f};
constexpr glm::vec4 kDough{0.98f, 0.9f, 0.66f, 1.0f};
constexpr glm::vec4 kDropCircle{0.35f, 0.9f, 0.45f, 1.0f};
constexpr glm::vec4 kDropCircleInside{0.82f, 1.0f, 0.85f, 1.0f};

// From here on the colours belong to the objects to throw. Many are also listed as an object's
// main colours, so an edit changes its picture's colours along with its model.
constexpr glm::vec4 kGold{0.91f, 0.7f, 0.16f, 1.0f};
constexpr glm::vec4 kDarkGold{0.61f, 0.42f, 0.06f, 1.0f};
constexpr glm::vec4 kRoast{0.78f, 0.47f, 0.18f, 1.0f};
// Shared by the chicken leg, the ham and the steak, so a change shows on all three.
constexpr glm::vec4 kBone{0.95f, 0.92f, 0.85f, 1.0f};
constexpr glm::vec4 kCheese{0.97f, 0.77f, 0.19f, 1.0f};
constexpr glm::vec4 kCheeseHole{0.85f, 0.6f, 0.09f, 1.0f};
constexpr glm::vec4 kHamPink{0.94f, 0.54f, 0.6f, 1.0f};
constexpr glm::vec4 kHamFat{0.98f, 0.83f, 0.85f, 1.0f};
constexpr glm::vec4 kSteakRed{0.72f, 0.2f, 0.17f, 1.0f};
constexpr glm::vec4 kSteakFat{0.96f, 0.9f, 0.78f, 1.0f};
constexpr glm::vec4 kGrillMark{0.35f, 0.08f, 0.06f, 1.0f};
constexpr glm::vec4 kRoofRed{0.85f, 0.27f, 0.23f, 1.0f};
constexpr glm::vec4 kWall{0.95f, 0.84f, 0.63f, 1.0f};
constexpr glm::vec4 kDoor{0.48f, 0.29f, 0.15f, 1.0f};
constexpr glm::vec4 kChimney{0.55f, 0.35f, 0.24f, 1.0f};
constexpr glm::vec4 kSproutGreen{0.44f, 0.75f, 0.23f, 1.0f};
constexpr glm::vec4 kSproutLight{0.71f, 0.89f, 0.48f, 1.0f};
constexpr glm::vec4 kStalk{0.79f, 0.84f, 0.54f, 1.0f};
constexpr glm::vec4 kCandyRed{0.9f, 0.22f, 0.27f, 1.0f};
constexpr glm::vec4 kCandyStripe{1.0f, 0.84f, 0.86f, 1.0f};
constexpr glm::vec4 kWrapper{1.0f, 0.82f, 0.25f, 1.0f};
constexpr glm::vec4 kMelonRed{0.94f, 0.26f, 0.31f, 1.0f};
constexpr glm::vec4 kMelonRind{0.18f, 0.62f, 0.27f, 1.0f};
constexpr glm::vec4 kMelonPale{0.72f, 0.9f, 0.63f, 1.0f};
constexpr glm::vec4 kSeed{0.17f, 0.17f, 0.17f, 1.0f};
constexpr glm::vec4 kBlueGem{0.25f, 0.66f, 0.96f, 1.0f};
// The light gem shades colour the small face on top of each stone.
constexpr glm::vec4 kBlueGemLight{0.66f, 0.86f, 1.0f, 1.0f};
constexpr glm::vec4 kPinkGem{0.95f, 0.37f, 0.68f, 1.0f};
constexpr glm::vec4 kPinkGemLight{1.0f, 0.7f, 0.85f, 1.0f};
constexpr glm::vec4 kGreenGem{0.24f, 0.77f, 0.42f, 1.0f};
constexpr glm::vec4 kGreenGemLight{0.65f, 0.94f, 0.74f, 1.0f};
constexpr glm::vec4 kGreenGemDark{0.12f, 0.54f, 0.27f, 1.0f};

}  // namespace GAME::Content::Palette
