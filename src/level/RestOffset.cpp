/*
 * Turns an object's name into a fixed shift and works out where the object sits on its tray.
 * RestPlace starts from the spawn position, adds half the collider's height and finishes with the
 * shift that RestOffset finds in the word table.
 */
#include "level/RestOffset.h"

#include <array>

#include "framework/core/SceneObject.h"
#include "framework/physics/Collider.h"
#include "level/ThrowObjectRefs.h"
#include "level/TrayRefs.h"

namespace GAME::Level {

namespace {

struct RestRule {
    std::string_view word;
    glm::vec3 offset;
};

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};

// The order matters: earlier words win, and "Diamond1" must be tried before "Diamond2".
const std::array<RestRule, 12> kRestRules{{
    {"Key", kForward * 4.5f},
    {"ChickenLeg", kBack * 4.5f},
    {"Cheese", kBack * 2.5f},
    {"Diamond1", kBack * 1.0f},
    {"House", kBack * 4.5f},
    {"Ham", kBack * 2.5f},
    {"Diamond2", kBack * 2.5f},
    {"Steak", kForward * 2.0f},
    {"Diamond3", kBack * 5.0f},
    {"Sprout", kBack * 4.0f},
    {"Candy", kBack * 2.5f},
    {"WaterMelon", kBack * 2.5f},
}};

}  // namespace

glm::vec3 RestOffset(std::string_view name) {
    for (const RestRule& rule : kRestRules) {
        // This is a substring match, so a name holding both "Ham" and "Key" gets the "Key" offset,
        // the earlier of the two in the table.
        if (name.find(rule.word) != std::string_view::npos) return rule.offset;
    }
    return glm::vec3(0.0f);
}

glm::vec3 RestPlace(const TrayRefs& tray, const ThrowObjectRefs& object) {
    const pm::framework::SceneObject& self = object.sceneObject();
    // at() throws for an id without a spawn position, and a negative id becomes a huge index and
    // throws too.
    glm::vec3 place = tray.spawnPositions.at(static_cast<std::size_t>(object.id))->transform().position();
    // Without a collider the lift is left out; a collider 6 units high lifts the place by 3.
    if (const auto* collider = self.getComponent<pm::framework::Collider>()) {
        place += glm::vec3(0.0f, 1.0f, 0.0f) * (collider->bounds().size().y * 0.5f);
    }
    return place + RestOffset(self.name());
}

}  // namespace GAME::Level
