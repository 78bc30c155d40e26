/*
 * Counts a float down by each frame's delta time, starting from onFirstFrame's reset.
 */
#include "monetisation/Timer.h"

#include "framework/core/Engine.h"

namespace GAME::Unsorted {

void Timer::onFirstFrame() {
    _timerCount = 80.0f;
}

void Timer::afterEveryFrame() {
    if (_timerCount >= 0.0f) _timerCount -= engine().time().deltaTime;
}

}  // namespace GAME::Unsorted
