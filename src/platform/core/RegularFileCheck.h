#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pm::platform {

// What stands at `path` when it is neither a regular file (or a link to one) nor nothing:
// "a folder", "a named pipe (FIFO)", "a link to 'x', which does not exist", ... Opening a
// named pipe would wait for a writer for ever, and a folder is no store, so callers say
// this and open nothing.
std::optional<std::string> notARegularFile(const std::filesystem::path& path);

}  // namespace pm::platform
