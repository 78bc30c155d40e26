#pragma once

namespace pm::platform {

// The keys the game reacts to. Anything else arrives as Key::other and is ignored.
enum class Key { space, escape, enter, left, right, up, down, other };

inline constexpr int kKeyCount = static_cast<int>(Key::other) + 1;

}  // namespace pm::platform
