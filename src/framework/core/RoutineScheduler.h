#pragma once
// Keeps the routines that are waiting, by kind of wait, and resumes them at their phase of
// the frame. A routine that waits again while being resumed is filed for the next occasion.
#include <memory>
#include <vector>

#include "framework/core/Routine.h"

namespace pm::framework {

class Component;
struct Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine);

    void resumeFrameWaits();     // one-frame and seconds waits
    void resumePhysicsWaits();   // after a physics step
    void resumeEndOfFrameWaits();

    std::size_t waitingCount() const;

private:
    void run(const std::shared_ptr<RoutineState>& state);
    void file(const std::shared_ptr<RoutineState>& state);

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> frameWaits_;
    std::vector<std::shared_ptr<RoutineState>> physicsWaits_;
    std::vector<std::shared_ptr<RoutineState>> endOfFrameWaits_;
};

}  // namespace pm::framework
