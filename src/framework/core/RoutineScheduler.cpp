#include "framework/core/RoutineScheduler.h"

#include "framework/core/Component.h"
#include "framework/core/SceneObject.h"
#include "framework/core/Time.h"
#include "platform/core/Log.h"

namespace pm::framework {

namespace {
// Time sums drift by a few ulps over a level; a wait that is due up to this much later still
// counts as due.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

void RoutineHandle::stop() {
    auto state = state_.lock();
    if (!state || state->finished) return;
    state->stopped = true;
    if (!state->running && state->handle) {
        state->handle.destroy();
        state->handle = nullptr;
    }
}

bool RoutineHandle::running() const {
    auto state = state_.lock();
    return state && !state->finished && !state->stopped;
}

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    // Routines end when their object is deactivated; one started on an object that is already
    // inactive would otherwise run until the object happened to be switched on and off again.
    const SceneObject& object = owner.sceneObject();
    if (!object.activeInHierarchy() || object.destroyed()) {
        platform::log().warning("Routine not started: \"" + object.name() + "\" is " +
                                (object.destroyed() ? "destroyed" : "inactive"));
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->owner = &owner;
    owner.routines_.push_back(state);
    run(state);
    return RoutineHandle(state);
}

void RoutineScheduler::run(const std::shared_ptr<RoutineState>& state) {
    if (state->stopped || state->finished || !state->handle) return;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->stopped || state->handle.done()) {
        state->finished = true;
        state->handle.destroy();
        state->handle = nullptr;
        return;
    }
    file(state);
}

void RoutineScheduler::file(const std::shared_ptr<RoutineState>& state) {
    auto& promise = state->handle.promise();
    state->wait = promise.wait;
    state->filedInFrame = time_.frameCount;
    switch (promise.wait) {
        case WaitKind::Seconds:
            state->resumeAt = time_.time + promise.seconds;
            frameWaits_.push_back(state);
            break;
        case WaitKind::Frame:
        case WaitKind::None:
            frameWaits_.push_back(state);
            break;
        case WaitKind::PhysicsStep:
            physicsWaits_.push_back(state);
            break;
        case WaitKind::EndOfFrame:
            endOfFrameWaits_.push_back(state);
            break;
    }
}

void RoutineScheduler::resumeFrameWaits() {
    auto waiting = std::move(frameWaits_);
    frameWaits_.clear();
    std::vector<std::shared_ptr<RoutineState>> notYet;
    for (auto& state : waiting) {
        if (state->stopped || state->finished) continue;
        // Neither kind resumes in the frame in which it began to wait.
        bool due = state->filedInFrame < time_.frameCount;
        if (due && state->wait == WaitKind::Seconds) due = time_.time + kTimeTolerance >= state->resumeAt;
        if (due) {
            run(state);
        } else {
            notYet.push_back(std::move(state));
        }
    }
    // Keep the order in which routines began to wait; ones filed during this pass follow.
    notYet.insert(notYet.end(), std::make_move_iterator(frameWaits_.begin()),
                  std::make_move_iterator(frameWaits_.end()));
    frameWaits_ = std::move(notYet);
}

void RoutineScheduler::resumePhysicsWaits() {
    auto waiting = std::move(physicsWaits_);
    physicsWaits_.clear();
    for (auto& state : waiting) run(state);
}

void RoutineScheduler::resumeEndOfFrameWaits() {
    auto waiting = std::move(endOfFrameWaits_);
    endOfFrameWaits_.clear();
    for (auto& state : waiting) run(state);
}

std::size_t RoutineScheduler::waitingCount() const {
    std::size_t n = 0;
    for (const auto* list : {&frameWaits_, &physicsWaits_, &endOfFrameWaits_}) {
        for (const auto& s : *list) n += (!s->stopped && !s->finished) ? 1 : 0;
    }
    return n;
}

}  // namespace pm::framework
