/*
 * Splits a frame by charging the time since the last switch to the section open until now. enter()
 * and leave() charge before they change current_, so the spans neither overlap nor leave gaps.
 */
#include "platform/core/FrameProfile.h"

#include <ctime>

namespace pm::platform {

namespace {

double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

}  // namespace

void FrameProfile::charge(Clock::time_point now) {
    totals_[static_cast<std::size_t>(current_)] +=
        std::chrono::duration<double, std::milli>(now - since_).count();
    since_ = now;
}

void FrameProfile::beginFrame() {
    totals_.fill(0.0);
    depth_ = 0;
    overflow_ = 0;
    current_ = FrameSection::engine;
    // Latched for the whole frame, so setEnabled() in mid-frame takes effect at the next
    // beginFrame().
    inFrame_ = enabled_;
    cpu_ = 0.0;
    if (!inFrame_) return;
    since_ = now_();
    cpuStart_ = threadCpuMilliseconds();
}

void FrameProfile::endFrame() {
    if (!inFrame_) return;
    charge(now_());
    cpu_ = threadCpuMilliseconds() - cpuStart_;
    inFrame_ = false;
}

void FrameProfile::enter(FrameSection section) {
    if (!inFrame_) return;
    if (depth_ == kMaxDepth) {
        ++overflow_;  // too deep to follow: the time stays with the section already open
        return;
    }
    charge(now_());
    stack_[depth_++] = current_;
    current_ = section;
}

void FrameProfile::leave() {
    if (!inFrame_) return;
    // With 16 sections stacked, two more enter() calls only raise overflow_ to 2; the next two
    // leave() calls undo those before any section is popped.
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (depth_ == 0) return;
    charge(now_());
    current_ = stack_[--depth_];
}

}  // namespace pm::platform
