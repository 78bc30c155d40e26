#include "platform/core/DataDirectory.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <system_error>

namespace pm::platform {

namespace {

constexpr const char* kOrganisation = "Pastamill";
constexpr const char* kApplication = "pastamill";

struct SdlFree {
    void operator()(char* text) const { SDL_free(text); }
};

std::filesystem::path fallbackDirectory() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    // Same layout as SDL's, so the game finds its data whichever way the folder was found.
    std::filesystem::path folder = base / kOrganisation / kApplication;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace

std::filesystem::path defaultDataDirectory() {
    const std::unique_ptr<char, SdlFree> prefPath(SDL_GetPrefPath(kOrganisation, kApplication));
    if (prefPath) {
        // SDL ends the path with a separator; drop it so the folder prints as a folder.
        const std::filesystem::path folder(prefPath.get());
        return folder.has_filename() ? folder : folder.parent_path();
    }
    return fallbackDirectory();
}

}  // namespace pm::platform
