#pragma once
// Common random choices drawn from the engine's one generator, so they repeat exactly for the
// same seed and order of calls. An integer range excludes its upper end; a float range
// includes both ends.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace GAME::Common {

class RandomHelper {
  public:
    // In [0, count).
    int Random(int count) const;
    // In [min, max).
    int Random(int min, int max) const;
    // In [min, max].
    float Random(float min, float max) const;
    // True when a draw in [0, 1] is at most `chance`: 0 is true only for a draw of exactly 0.
    bool Random(float chance) const;
    // An index chosen with the given weights (they need not sum to 1); -1 for no weights.
    int Random(const std::vector<float>& weights) const;

    // A random element; the empty value for an empty array.
    template <class T>
    T RandomElement(const std::vector<T>& elements) const;

    // An element chosen with the weights at the same index. The empty value when the array is
    // empty, and, with an error in the log, when the two lengths differ.
    template <class T>
    T Random(const std::vector<T>& array, const std::vector<float>& weights) const;

    // A point in a screen rectangle given by its world-space corners in the order
    // bottom-left, top-left, top-right, bottom-right: x between the bottom corners, then y
    // between the left corners, z halfway between the bottom corners.
    glm::vec3 RandomPointFromZone(const std::array<glm::vec3, 4>& corners) const;

  private:
    static int randomInt(int min, int max);
    // The first index whose running sum reaches a draw in [0, sum of weights]; -1 if none.
    static int weightedIndex(const std::vector<float>& weights);
    static void logLengthMismatch(std::size_t arrayCount, std::size_t weightsCount);
};

template <class T>
T RandomHelper::RandomElement(const std::vector<T>& elements) const {
    if (elements.empty()) return T{};
    return elements[static_cast<std::size_t>(randomInt(0, static_cast<int>(elements.size())))];
}

template <class T>
T RandomHelper::Random(const std::vector<T>& array, const std::vector<float>& weights) const {
    if (array.empty()) return T{};
    if (array.size() != weights.size()) {
        logLengthMismatch(array.size(), weights.size());
        return T{};
    }
    const int index = weightedIndex(weights);
    return index < 0 ? T{} : array[static_cast<std::size_t>(index)];
}

}  // namespace GAME::Common
