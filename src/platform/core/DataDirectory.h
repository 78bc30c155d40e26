#pragma once

#include <filesystem>

namespace pm::platform {

// The per-user folder for the game's files, created if missing: SDL's preference path
// for "Pastamill"/"pastamill" (no SDL_Init needed), else the same layout under
// $XDG_DATA_HOME or ~/.local/share. Empty when no home folder is known.
std::filesystem::path defaultDataDirectory();

}  // namespace pm::platform
