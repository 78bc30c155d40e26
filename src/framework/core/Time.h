#pragma once
// The two clocks. Scaled time drives movement, waits, tweens and the physics step; unscaled
// time is real time.
#include <cstdint>

namespace pm::framework {

struct Time {
    static constexpr float kFixedDeltaTime = 0.02f;
    // A frame longer than this in real seconds (a debugger stop, a stall) advances the game
    // by this much only, so the physics does not have to catch up in one go. Unscaled time
    // is not cut.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    double time = 0.0;               // scaled seconds since start, at the start of this frame
    double unscaledTime = 0.0;
    float fixedDeltaTime = kFixedDeltaTime;
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: the platform's choice
    bool inPhysicsStep = false;
};

}  // namespace pm::framework
