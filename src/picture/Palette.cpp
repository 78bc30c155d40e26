#include "picture/Palette.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <stdexcept>

namespace GAME::Picture {

namespace {

// Colours closer than this in OKLab read as one flat colour on a sheet of pasta.
constexpr double kMergeDistance = 0.05;
// A colour won by fewer samples than this share is a blend along an edge or noise.
constexpr double kSmallestShare = 0.01;
constexpr int kRefinements = 24;

double component(const OkLab& c, int axis) {
    return axis == 0 ? c.L : axis == 1 ? c.a : c.b;
}

struct Box {
    std::vector<int> members;
    int axis = 0;
    double range = 0.0;
};

void measure(Box& box, const std::vector<OkLab>& lab) {
    box.range = -1.0;
    for (int axis = 0; axis < 3; ++axis) {
        double lo = 1e300, hi = -1e300;
        for (int i : box.members) {
            lo = std::min(lo, component(lab[std::size_t(i)], axis));
            hi = std::max(hi, component(lab[std::size_t(i)], axis));
        }
        if (hi - lo > box.range) {
            box.range = hi - lo;
            box.axis = axis;
        }
    }
}

std::vector<OkLab> medianCut(const std::vector<OkLab>& lab) {
    std::vector<Box> boxes(1);
    boxes[0].members.resize(lab.size());
    std::iota(boxes[0].members.begin(), boxes[0].members.end(), 0);
    measure(boxes[0], lab);
    while (static_cast<int>(boxes.size()) < Palette::kMaxColours) {
        // The widest box is split next; the first of equally wide ones.
        std::size_t widest = 0;
        for (std::size_t i = 1; i < boxes.size(); ++i)
            if (boxes[i].range > boxes[widest].range) widest = i;
        Box& box = boxes[widest];
        if (box.range <= 1e-9 || box.members.size() < 2) break;
        const int axis = box.axis;
        std::stable_sort(box.members.begin(), box.members.end(), [&](int x, int y) {
            return component(lab[std::size_t(x)], axis) < component(lab[std::size_t(y)], axis);
        });
        // Split at the median, or at the nearest place beside it where the values differ, so
        // that a box of two flat colours parts exactly where they meet.
        const auto value = [&](std::size_t k) {
            return component(lab[std::size_t(box.members[k])], axis);
        };
        const std::size_t size = box.members.size(), median = size / 2;
        std::size_t cut = median;
        for (std::size_t d = 0; d < size; ++d) {
            if (median + d < size && value(median + d) != value(median + d - 1)) {
                cut = median + d;
                break;
            }
            if (median >= d + 1 && value(median - d) != value(median - d - 1)) {
                cut = median - d;
                break;
            }
        }
        Box upper;
        upper.members.assign(box.members.begin() + std::ptrdiff_t(cut), box.members.end());
        box.members.resize(cut);
        measure(box, lab);
        measure(upper, lab);
        boxes.push_back(std::move(upper));
    }
    std::vector<OkLab> centres;
    for (const Box& box : boxes) {
        OkLab mean;
        for (int i : box.members) {
            mean.L += lab[std::size_t(i)].L;
            mean.a += lab[std::size_t(i)].a;
            mean.b += lab[std::size_t(i)].b;
        }
        const double n = double(box.members.size());
        centres.push_back({mean.L / n, mean.a / n, mean.b / n});
    }
    return centres;
}

int nearestOf(const std::vector<OkLab>& centres, const OkLab& c) {
    int best = 0;
    double bestDistance = squaredDistance(centres[0], c);
    for (std::size_t k = 1; k < centres.size(); ++k) {
        const double d = squaredDistance(centres[k], c);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

// Every sample to its nearest centre; whether any changed.
bool assign(const std::vector<OkLab>& centres, const std::vector<OkLab>& lab,
            std::vector<int>& owner) {
    bool changed = false;
    for (std::size_t i = 0; i < lab.size(); ++i) {
        const int k = nearestOf(centres, lab[i]);
        changed = changed || k != owner[i];
        owner[i] = k;
    }
    return changed;
}

// Every centre to the mean of its samples; a centre left without samples is dropped and the
// samples are assigned again.
void moveToMeans(std::vector<OkLab>& centres, const std::vector<OkLab>& lab,
                 std::vector<int>& owner) {
    std::vector<OkLab> sums(centres.size());
    std::vector<int> counts(centres.size(), 0);
    for (std::size_t i = 0; i < lab.size(); ++i) {
        OkLab& s = sums[std::size_t(owner[i])];
        s.L += lab[i].L;
        s.a += lab[i].a;
        s.b += lab[i].b;
        ++counts[std::size_t(owner[i])];
    }
    std::vector<OkLab> kept;
    for (std::size_t k = 0; k < centres.size(); ++k) {
        if (counts[k] == 0) continue;
        const double n = counts[k];
        kept.push_back({sums[k].L / n, sums[k].a / n, sums[k].b / n});
    }
    const bool dropped = kept.size() != centres.size();
    centres = std::move(kept);
    if (dropped) assign(centres, lab, owner);
}

// Lloyd's iterations, a bounded number of them; afterwards every centre has samples.
std::vector<int> refine(std::vector<OkLab>& centres, const std::vector<OkLab>& lab) {
    std::vector<int> owner(lab.size(), -1);
    assign(centres, lab, owner);
    for (int round = 0; round < kRefinements; ++round) {
        moveToMeans(centres, lab, owner);
        if (!assign(centres, lab, owner)) break;
    }
    // The last move may have emptied a centre.
    std::vector<int> counts(centres.size(), 0);
    for (int k : owner) ++counts[std::size_t(k)];
    if (std::find(counts.begin(), counts.end(), 0) != counts.end()) {
        std::vector<OkLab> kept;
        for (std::size_t k = 0; k < centres.size(); ++k)
            if (counts[k] > 0) kept.push_back(centres[k]);
        centres = std::move(kept);
        assign(centres, lab, owner);
    }
    return owner;
}

std::vector<int> countsOf(const std::vector<int>& owner, std::size_t colours) {
    std::vector<int> counts(colours, 0);
    for (int k : owner) ++counts[std::size_t(k)];
    return counts;
}

// Drops the colours of too few samples and merges colours that look alike, the closest pair
// first, each time letting the samples settle again.
void simplify(std::vector<OkLab>& centres, std::vector<int>& owner, const std::vector<OkLab>& lab) {
    const int smallest = static_cast<int>(kSmallestShare * double(lab.size()));
    for (;;) {
        const std::vector<int> counts = countsOf(owner, centres.size());
        std::size_t rarest = 0;
        for (std::size_t k = 1; k < centres.size(); ++k)
            if (counts[k] < counts[rarest]) rarest = k;
        double closest = 1e300;
        std::size_t p = 0, q = 0;
        for (std::size_t i = 0; i < centres.size(); ++i)
            for (std::size_t j = i + 1; j < centres.size(); ++j)
                if (const double d = squaredDistance(centres[i], centres[j]); d < closest) {
                    closest = d;
                    p = i;
                    q = j;
                }
        if (centres.size() > 1 && counts[rarest] < smallest) {
            centres.erase(centres.begin() + std::ptrdiff_t(rarest));
        } else if (centres.size() > 1 && closest < kMergeDistance * kMergeDistance) {
            const double wp = counts[p], wq = counts[q], n = std::max(wp + wq, 1.0);
            centres[p] = {(centres[p].L * wp + centres[q].L * wq) / n,
                          (centres[p].a * wp + centres[q].a * wq) / n,
                          (centres[p].b * wp + centres[q].b * wq) / n};
            centres.erase(centres.begin() + std::ptrdiff_t(q));
        } else {
            return;
        }
        owner = refine(centres, lab);
    }
}

}  // namespace

int Palette::nearest(const OkLab& c) const {
    return nearestOf(centres, c);
}

Palette choosePalette(const std::vector<Linear>& samples) {
    if (samples.empty()) throw std::invalid_argument("choosePalette: no samples");
    std::vector<OkLab> lab;
    lab.reserve(samples.size());
    for (const Linear& s : samples) lab.push_back(okLabFromLinear(s));

    std::vector<OkLab> centres = medianCut(lab);
    std::vector<int> owner = refine(centres, lab);
    simplify(centres, owner, lab);

    // Each colour is the mean of the half of its samples nearest its centre: the blends
    // along an edge lie farthest out and would pull a flat colour towards its neighbour.
    Palette palette;
    palette.centres = centres;
    std::vector<std::vector<std::size_t>> members(centres.size());
    for (std::size_t i = 0; i < samples.size(); ++i) members[std::size_t(owner[i])].push_back(i);
    for (std::size_t k = 0; k < centres.size(); ++k) {
        std::vector<std::size_t>& m = members[k];
        std::stable_sort(m.begin(), m.end(), [&](std::size_t x, std::size_t y) {
            return squaredDistance(lab[x], centres[k]) < squaredDistance(lab[y], centres[k]);
        });
        const std::size_t kept = std::max<std::size_t>(1, (m.size() + 1) / 2);
        Linear sum;
        for (std::size_t j = 0; j < kept; ++j) {
            sum.r += samples[m[j]].r;
            sum.g += samples[m[j]].g;
            sum.b += samples[m[j]].b;
        }
        const double n = double(kept);
        palette.colours.push_back({sum.r / n, sum.g / n, sum.b / n});
    }
    return palette;
}

}  // namespace GAME::Picture
