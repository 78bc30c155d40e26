#pragma once
// The one rule by which the level advances, used by the next-level button, the restart
// button, NextLevel and the level stored on winning: one more, with the largest level
// staying the largest rather than wrapping round to a negative one.
#include "common/SaturatingAdd.h"

namespace GAME::Level {

constexpr int nextLevelNumber(int level) {
    return GAME::Common::saturatingAdd(level, 1);
}

}  // namespace GAME::Level
