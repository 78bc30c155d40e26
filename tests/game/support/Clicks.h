#pragma once
// Finds clicks in a sound: samples that stand out from both of their neighbours far more
// than the signal around them does, as a one-sample impulse or a sudden jump would. Noise
// and bright tones stay unflagged, since their whole neighbourhood moves as fast.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace pm::testing {

struct ClickRule {
    float floor = 0.05f;       // a jump smaller than this is never heard as a click
    float aboveLocal = 6.0f;   // how many times the local level it must stand out by
    std::size_t around = 120;  // samples each side that make the local level (2.5 ms)
};

// The indices of the clicks in one channel of samples.
inline std::vector<std::size_t> clicksIn(std::span<const float> x, ClickRule rule = {}) {
    const std::size_t n = x.size();
    std::vector<std::size_t> clicks;
    if (n < 3) return clicks;
    // How far each sample sits from the line through its neighbours.
    std::vector<double> bend(n, 0.0);
    for (std::size_t i = 1; i + 1 < n; ++i) bend[i] = std::abs(x[i] - 0.5 * (x[i - 1] + x[i + 1]));
    std::vector<double> sum(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + bend[i] * bend[i];
    for (std::size_t i = 1; i + 1 < n; ++i) {
        if (bend[i] < rule.floor) continue;
        // The local level leaves out the sample and its neighbours, which it bends.
        const std::size_t from = i > rule.around ? i - rule.around : 0;
        const std::size_t to = std::min(n, i + rule.around + 1);
        const std::size_t skipFrom = i - 1;
        const std::size_t skipTo = std::min(n, i + 2);
        const double energy = sum[to] - sum[from] - (sum[skipTo] - sum[skipFrom]);
        const double count = static_cast<double>((to - from) - (skipTo - skipFrom));
        const double local = count > 0 ? std::sqrt(energy / count) : 0.0;
        if (bend[i] > rule.aboveLocal * local) clicks.push_back(i);
    }
    return clicks;
}

}  // namespace pm::testing
