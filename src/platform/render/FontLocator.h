#pragma once

#include <filesystem>

namespace pm::platform {

// Finds the game's font, DejaVu Sans Bold (Debian package fonts-dejavu-core), in the usual
// system folders, then through fontconfig. Throws std::runtime_error saying what to install
// when it is nowhere.
class FontLocator {
  public:
    static std::filesystem::path dejaVuSansBold();
};

}  // namespace pm::platform
