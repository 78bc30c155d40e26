#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;

namespace pm::platform {

enum class SqliteFileState { healthy, damaged, unavailable };

struct SqliteFileCheck {
    SqliteFileState state = SqliteFileState::healthy;
    std::string reason;  // for the log, when not healthy
};

// Looks at an existing database file without changing it: on a read-only connection that
// never checkpoints, so a damaged file and its WAL stay exactly as found for moving
// aside (a read-write connection may delete a WAL it cannot use, or fold it into the
// damaged file). Runs the integrity check, and when `table` exists, prepares each of
// `statements` to prove the table has the layout they expect.
SqliteFileCheck checkSqliteFile(const std::filesystem::path& file, std::string_view table,
                                std::span<const std::string_view> statements);

// The same checks on a connection the caller opened (read-only, say, for a file that cannot
// be written).
SqliteFileCheck checkSqliteConnection(sqlite3* db, std::string_view table,
                                      std::span<const std::string_view> statements);

}  // namespace pm::platform
