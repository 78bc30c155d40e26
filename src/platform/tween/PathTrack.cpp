/*
 * Moves a value along a polyline by looking up eased progress in a table of running distances.
 * begin must run before apply, since it completes the points and builds that table.
 */
#include "platform/tween/PathTrack.h"

#include <algorithm>
#include <utility>

namespace pm::platform {

PathTrack::PathTrack(Getter getter, std::vector<glm::vec3> points, Setter setter)
    : getter_(std::move(getter)), setter_(std::move(setter)), points_(std::move(points)) {}

void PathTrack::begin(Random&) {
    if (getter_) {
        const glm::vec3 start = getter_();
        // Skipping an equal first point avoids a segment of no length.
        if (points_.empty() || points_.front() != start) points_.insert(points_.begin(), start);
    }
    lengthTo_.assign(points_.size(), 0.0f);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        lengthTo_[i] = lengthTo_[i - 1] + glm::distance(points_[i - 1], points_[i]);
    }
}

void PathTrack::apply(float t, Ease ease) {
    setter_(pointAt(applyEase(ease, t)));
}

glm::vec3 PathTrack::pointAt(float u) const {
    const float total = lengthTo_.empty() ? 0.0f : lengthTo_.back();
    if (total <= 0.0f) return points_.back();
    // Clamping holds the back curves at the ends of the line.
    const float along = std::clamp(u, 0.0f, 1.0f) * total;
    // The first point whose distance is at least `along` ends the segment we are on.
    const auto end = std::lower_bound(lengthTo_.begin() + 1, lengthTo_.end(), along);
    if (end == lengthTo_.end()) return points_.back();
    const auto i = static_cast<std::size_t>(end - lengthTo_.begin());
    const float segment = lengthTo_[i] - lengthTo_[i - 1];
    // With distances 0, 3 and 7, u = 0.5 lies 3.5 along, so k is 0.5 / 4 = 0.125 on the second
    // segment. The fallback avoids 0 / 0 when the first two points coincide.
    const float k = segment > 0.0f ? (along - lengthTo_[i - 1]) / segment : 1.0f;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * k;
}

}  // namespace pm::platform
