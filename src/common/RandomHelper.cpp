/*
 * Turns draws from the current engine's generator into indices, numbers, yes-or-no answers and
 * points. The helper holds no state of its own, so adding, dropping or reordering calls changes
 * what later calls return. The element templates in the header go through randomInt and
 * weightedIndex.
 */
#include "common/RandomHelper.h"

#include "framework/core/Engine.h"
#include "platform/core/Log.h"

namespace GAME::Common {

namespace {
pm::platform::Random& generator() {
    return pm::framework::Engine::current().random();
}
}  // namespace

int RandomHelper::Random(int count) const {
    return randomInt(0, count);
}

int RandomHelper::Random(int min, int max) const {
    return randomInt(min, max);
}

float RandomHelper::Random(float min, float max) const {
    return generator().rangeFloat(min, max);
}

// The argument's type picks the overload: Random(1.0f) comes here and is true, while Random(1) is
// the integer draw and gives 0.
bool RandomHelper::Random(float chance) const {
    return generator().rangeFloat(0.0f, 1.0f) <= chance;
}

int RandomHelper::Random(const std::vector<float>& weights) const {
    return weightedIndex(weights);
}

glm::vec3 RandomHelper::RandomPointFromZone(const std::array<glm::vec3, 4>& corners) const {
    const glm::vec3& bottomLeft = corners[0];
    const glm::vec3& topLeft = corners[1];
    const glm::vec3& bottomRight = corners[3];
    // Keep x before y: swapped draws give other points for the same seed.
    const float x = generator().rangeFloat(bottomLeft.x, bottomRight.x);
    const float y = generator().rangeFloat(bottomLeft.y, topLeft.y);
    return {x, y, (bottomLeft.z + bottomRight.z) / 2.0f};
}

int RandomHelper::randomInt(int min, int max) {
    return generator().rangeInt(min, max);
}

int RandomHelper::weightedIndex(const std::vector<float>& weights) {
    if (weights.empty()) return -1;
    float sum = 0.0f;
    for (float w : weights) sum += w;
    const float r = generator().rangeFloat(0.0f, sum);
    // The walk adds in the same order as the sum, so the last running sum is the sum itself.
    float running = 0.0f;
    // With weights 1 and 3 the sum is 4: a draw of 0.5 stops at index 0, a draw of 2.5 at index 1.
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running >= r) return static_cast<int>(i);
    }
    return -1;
}

void RandomHelper::logLengthMismatch(std::size_t arrayCount, std::size_t weightsCount) {
    pm::platform::log().error(
        "Utils:random(list, weights):list.count != weights.count!!! list.count = " +
        std::to_string(arrayCount) + ", weights.count = " + std::to_string(weightsCount));
}

}  // namespace GAME::Common
