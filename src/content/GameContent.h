#pragma once
// The authored game: the "Preload" and "Game" scenes, their templates and settings.
#include <filesystem>

namespace pm::framework {
class Engine;
}

namespace GAME::Content {

// Where the settings assets and pictures are: PASTAMILL_ASSETS when set, else the
// source tree's assets folder.
std::filesystem::path assetsDirectory();

// Starts the slow, self-contained parts of the content (the synthesised sounds) in the
// background, so start-up can open the window and read the settings meanwhile.
void prepareContent();

// Registers both scenes with the engine. Settings assets are read here, so a missing or
// malformed one stops start-up with a message naming the file and the field.
void registerScenes(pm::framework::Engine& engine, const std::filesystem::path& assets);

}  // namespace GAME::Content
