#pragma once
// Stepped routines: C++20 coroutines that wait a frame, scaled seconds, the next physics step
// or the end of the frame. Write them as member functions of a component (a lambda's
// captures would die with the lambda):
//     Routine LevelFeature::SpawnTray() { co_await waitEndOfFrame(); co_await waitSeconds(0.6f); }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace pm::framework {

class Component;

enum class WaitKind { None, Frame, Seconds, PhysicsStep, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, nullptr); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct Wait {
    WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after the every-frame calls.
inline detail::Wait waitFrame() { return {WaitKind::Frame, 0.0f}; }
// Resumes in the first frame in which the scaled seconds have passed, after every-frame calls.
inline detail::Wait waitSeconds(float seconds) { return {WaitKind::Seconds, seconds}; }
// Resumes right after the next physics step.
inline detail::Wait waitPhysicsStep() { return {WaitKind::PhysicsStep, 0.0f}; }
// Resumes at the end of the current frame, after drawing.
inline detail::Wait waitEndOfFrame() { return {WaitKind::EndOfFrame, 0.0f}; }

// The scheduler's record of one running routine.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;
    std::uint64_t filedInFrame = 0;
    bool running = false;
    bool stopped = false;
    bool finished = false;

    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

// A handle to a running routine; stopping an ended routine does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    void stop();
    bool running() const;
    explicit operator bool() const { return running(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace pm::framework
