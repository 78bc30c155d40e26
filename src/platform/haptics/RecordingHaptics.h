#pragma once
// A test double that keeps every request with its arguments, in order, and plays nothing.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/haptics/Haptics.h"

namespace pm::platform {

struct HapticCall {
    enum class Kind { pattern, continuous };

    Kind kind = Kind::pattern;
    HapticPattern pattern = HapticPattern::selection;  // pattern calls only
    ContinuousHaptic continuous{};                     // continuous calls only
    std::optional<HapticPattern> fallback;             // continuous calls only
    HapticOptions options{};

    static HapticCall of(HapticPattern pattern, HapticOptions options = {});
    static HapticCall ofContinuous(ContinuousHaptic haptic, std::optional<HapticPattern> fallback,
                                   HapticOptions options = {});

    bool operator==(const HapticCall&) const = default;
};

class RecordingHaptics final : public Haptics {
  public:
    void play(HapticPattern pattern, const HapticOptions& options = {}) override;
    void playContinuous(const ContinuousHaptic& haptic, std::optional<HapticPattern> fallback,
                        const HapticOptions& options = {}) override;

    const std::vector<HapticCall>& calls() const { return calls_; }
    // Pattern calls of this pattern, whatever their options.
    std::size_t count(HapticPattern pattern) const;
    void clear() { calls_.clear(); }

  private:
    std::vector<HapticCall> calls_;
};

}  // namespace pm::platform
