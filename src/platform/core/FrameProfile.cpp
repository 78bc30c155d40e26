#include "platform/core/FrameProfile.h"

namespace pm::platform {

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
    inFrame_ = enabled_;
    if (inFrame_) since_ = now_();
}

void FrameProfile::endFrame() {
    if (!inFrame_) return;
    charge(now_());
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
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (depth_ == 0) return;
    charge(now_());
    current_ = stack_[--depth_];
}

}  // namespace pm::platform
