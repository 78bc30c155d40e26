#pragma once
// Stored counts (levels, started levels, bought diamonds) stop at the ends of int instead of
// wrapping round: a count that has reached the largest int stays the largest int.
#include <limits>

namespace GAME::Common {

constexpr int saturatingAdd(int value, int amount) {
    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    if (amount > 0 && value > highest - amount) return highest;
    if (amount < 0 && value < lowest - amount) return lowest;
    return value + amount;
}

}  // namespace GAME::Common
