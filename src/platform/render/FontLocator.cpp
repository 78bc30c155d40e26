/*
 * Looks for one font file by name, first in a fixed list of folders and then by running
 * fontconfig's command-line tool. The first existing regular file wins, so the external process
 * starts only when no folder has it. If both ways fail, the search ends in an exception.
 */
#include "platform/render/FontLocator.h"

#include <array>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace pm::platform {
namespace {

constexpr const char* kFileName = "DejaVuSans-Bold.ttf";

// Where the distributions put it: Debian and Ubuntu, Arch, Fedora (old and new), BSDs.
constexpr std::array kFolders = {
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu",          "/usr/share/fonts/dejavu-sans-fonts",
    "/usr/local/share/fonts/dejavu",    "/usr/local/share/fonts",
};

std::filesystem::path askFontconfig() {
    struct PipeCloser {
        void operator()(FILE* pipe) const { pclose(pipe); }
    };
    std::unique_ptr<FILE, PipeCloser> pipe(
        popen("fc-match -f '%{file}' 'DejaVu Sans:style=Bold' 2>/dev/null", "r"));
    // Without a pipe the answer is an empty path, the same as for a wrong font.
    if (!pipe) return {};
    std::string answer;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), int(chunk.size()), pipe.get()) != nullptr)
        answer += chunk.data();
    // fontconfig always names some font; only the one we asked for will do.
    std::filesystem::path path(answer);
    // The requested format prints no newline, so the file name can be compared as it stands.
    return path.filename() == kFileName ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path FontLocator::dejaVuSansBold() {
    std::error_code error;
    for (const char* folder : kFolders) {
        std::filesystem::path candidate = std::filesystem::path(folder) / kFileName;
        // With the error argument a folder that can't be read counts as a miss instead of throwing
        // and ending the search.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    std::filesystem::path found = askFontconfig();
    if (!found.empty() && std::filesystem::is_regular_file(found, error)) return found;
    throw std::runtime_error(std::string("font ") + kFileName +
                             " not found; install the fonts-dejavu-core package");
}

}  // namespace pm::platform
