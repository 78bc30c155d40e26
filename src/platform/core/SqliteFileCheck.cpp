/*
 * Sorts a database into healthy, damaged or unavailable, with a reason for the last two. The file
 * version compares file sizes, opens a read-only connection and passes it to the connection
 * version, which stops at the first check that fails.
 */
#include "platform/core/SqliteFileCheck.h"

#include "platform/core/SqliteStatement.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>

namespace pm::platform {

namespace {

namespace fs = std::filesystem;

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

SqliteFileCheck failed(int code, std::string reason) {
    return {sqliteCodeMeansDamage(code) ? SqliteFileState::damaged : SqliteFileState::unavailable,
            std::move(reason)};
}

}  // namespace

SqliteFileCheck checkSqliteFile(const fs::path& file, std::string_view table,
                                std::span<const std::string_view> statements) {
    // SQLite deletes the WAL of a database file with no pages; such a pair never comes
    // from SQLite itself, and the WAL may hold the only copy of the data.
    std::error_code error;
    const fs::path wal = file.string() + "-wal";
    // A size that cannot be read does not compare equal to 0, so a missing file goes on to the
    // open below. An empty file beside a 4096-byte WAL stops here, before SQLite touches either.
    if (fs::file_size(file, error) == 0 && !error && fs::exists(wal, error) &&
        fs::file_size(wal, error) > 0 && !error) {
        return {SqliteFileState::damaged, "empty database beside a non-empty write-ahead log"};
    }

    sqlite3* raw = nullptr;
    const int openCode = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the code is looked at, because a failed open usually still yields a handle that
    // must be closed. The handle is null when SQLite could not allocate it, hence the fallback to
    // sqlite3_errstr.
    const std::unique_ptr<sqlite3, CloseConnection> db(raw);
    if (openCode != SQLITE_OK) {
        return failed(openCode, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openCode));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), 2000);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return checkSqliteConnection(db.get(), table, statements);
}

SqliteFileCheck checkSqliteConnection(sqlite3* db, std::string_view table,
                                      std::span<const std::string_view> statements) {
    const SqliteRun integrity = runSqlOnce(db, "PRAGMA integrity_check");
    if (integrity.code != SQLITE_OK) {
        return failed(integrity.code, integrity.reason);
    }
    if (integrity.firstValue != "ok") {
        return {SqliteFileState::damaged, "integrity check: " + integrity.firstValue};
    }

    SqliteStatement tableCount(
        db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1");
    if (!tableCount.ok()) {
        return failed(tableCount.errorCode(), tableCount.errorText());
    }
    tableCount.bindText(1, table);
    const bool tableExists = tableCount.step() && tableCount.columnInt(0) > 0;
    // A step without a row may mean an error, so this is checked before a false tableExists is
    // taken as a missing table.
    if (tableCount.errorCode() != SQLITE_OK) {
        return failed(tableCount.errorCode(), tableCount.errorText());
    }
    // A database without the table counts as healthy. Preparing compiles each statement against
    // the schema without running it, so even a DELETE changes nothing here, while a missing column
    // makes it fail.
    if (tableExists) {
        for (std::string_view sql : statements) {
            if (!SqliteStatement(db, sql).ok()) {
                return {SqliteFileState::damaged,
                        "the " + std::string(table) + " table has an unexpected layout"};
            }
        }
    }
    return {};
}

}  // namespace pm::platform
