#pragma once

#include <glm/vec2.hpp>

namespace pm::platform {

// A window size that fits inside `bounds` with the same shape: unchanged when it already
// fits, otherwise scaled down (never below 1 x 1) until both sides do.
glm::ivec2 fitWindowSize(glm::ivec2 size, glm::ivec2 bounds);

}  // namespace pm::platform
