#pragma once
// Where a frame's time goes. Every moment of a frame belongs to the innermost section open at
// that moment, so the sections of a frame add up to the whole frame. Off unless switched on:
// an ordinary run then pays one test per section it opens.
#include <array>
#include <chrono>
#include <cstddef>

namespace pm::platform {

enum class FrameSection : int {
    engine,           // the frame loop's own bookkeeping: whatever no other section claims
    logic,            // the game's components: lifecycle calls, routines, event handlers
    tweens,           // stepping the tweens, their completions included
    otherSystems,     // input, the interface, audio, cameras
    transformSync,    // scene changes and transforms reaching the bodies, and back
    notices,          // handing trigger and collision notices out, the handlers aside
    broadphase,       // bounds and the pairs whose bounds overlap
    narrowphase,      // contacts of those pairs, trigger overlaps, continuous collision
    solver,           // islands, contact solving, integration, sleeping
    contactTracking,  // turning touching pairs into enter and exit events
    physicsOther,     // the rest of a step: gravity, forces, waking partners
    count
};

constexpr std::size_t kFrameSectionCount = static_cast<std::size_t>(FrameSection::count);

class FrameProfile {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = Clock::time_point (*)();

    // Tests pass a clock of their own.
    explicit FrameProfile(Now now = &Clock::now) : now_(now) {}

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // Clears the sections and starts timing a frame in `engine`; endFrame closes it.
    void beginFrame();
    void endFrame();
    // Milliseconds spent in the section during the last frame.
    double milliseconds(FrameSection section) const {
        return totals_[static_cast<std::size_t>(section)];
    }
    // The processor time the frame's thread used during the last frame: unlike the sections,
    // which are real time, it leaves out the time other programs took the processor away.
    double cpuMilliseconds() const { return cpu_; }

    void enter(FrameSection section);
    void leave();

  private:
    void charge(Clock::time_point now);

    static constexpr std::size_t kMaxDepth = 16;
    Now now_;
    bool enabled_ = false;
    bool inFrame_ = false;
    std::array<double, kFrameSectionCount> totals_{};
    std::array<FrameSection, kMaxDepth> stack_{};
    std::size_t depth_ = 0;  // sections below the current one
    std::size_t overflow_ = 0;
    FrameSection current_ = FrameSection::engine;
    Clock::time_point since_{};
    double cpuStart_ = 0.0;
    double cpu_ = 0.0;
};

// Opens a section for the life of the scope; does nothing without a profile that is on.
class ProfileScope {
  public:
    ProfileScope(FrameProfile* profile, FrameSection section)
        : profile_(profile && profile->enabled() ? profile : nullptr) {
        if (profile_) profile_->enter(section);
    }
    ~ProfileScope() {
        if (profile_) profile_->leave();
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

  private:
    FrameProfile* profile_;
};

}  // namespace pm::platform
