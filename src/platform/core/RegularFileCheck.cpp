/*
 * Names what stands at a path when it is neither a regular file nor a link to one; an absent path
 * or a failed first lookup gives nothing.
 */
#include "platform/core/RegularFileCheck.h"

#include <system_error>

namespace pm::platform {

namespace fs = std::filesystem;

std::optional<std::string> notARegularFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status linked = fs::symlink_status(path, error);
    if (error || linked.type() == fs::file_type::not_found) {
        return std::nullopt;
    }
    const fs::file_status target = fs::status(path, error);
    switch (target.type()) {
        case fs::file_type::regular:
            return std::nullopt;
        // The path itself was found without following links, so a missing target means a dangling
        // link.
        case fs::file_type::not_found: {
            std::error_code ignored;
            return "a link to '" + fs::read_symlink(path, ignored).string() +
                   "', which does not exist";
        }
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a named pipe (FIFO)";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::block:
            return "a block device";
        // Also reached when the second lookup fails, as with links that form a loop.
        default:
            return "an unknown kind of file";
    }
}

}  // namespace pm::platform
