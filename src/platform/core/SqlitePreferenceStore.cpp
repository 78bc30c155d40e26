#include "platform/core/SqlitePreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/core/SqliteFileCheck.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace pm::platform {

namespace {

namespace fs = std::filesystem;

// Another copy of the game holding a write for a moment should not fail ours.
constexpr int kBusyMilliseconds = 2000;

SqlitePreferenceStore::OpenResult failure(int code, std::string reason) {
    return {nullptr,
            sqliteCodeMeansDamage(code) ? SqlitePreferenceStore::OpenFailure::damaged
                                        : SqlitePreferenceStore::OpenFailure::unavailable,
            std::move(reason)};
}

constexpr std::string_view kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr std::string_view kSelectAll = "SELECT key, type, value FROM prefs ORDER BY key";
constexpr std::string_view kUpsert =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr std::string_view kDeleteAll = "DELETE FROM prefs";
constexpr std::string_view kStatements[] = {kSelect, kSelectAll, kUpsert, kDelete, kDeleteAll};

constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";

// A row whose value does not have the kind its tag names (text in an int row, say), or
// whose tag is unknown, is taken by what SQLite holds, with anything but a whole number in
// the int range kept as its text: the typed reads then decide what it can be read as.
PreferenceValue decode(const std::string& type, const SqliteStatement& row, int column) {
    const int kind = row.columnType(column);
    if (type == kTypeFloat && kind == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
    }
    if (type == kTypeFloat && (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER)) {
        return static_cast<float>(row.columnDouble(column));
    }
    if (kind == SQLITE_INTEGER && type != kTypeString) {
        const std::int64_t value = row.columnInt(column);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    }
    return row.columnText(column);
}

}  // namespace

void SqlitePreferenceStore::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::open(const std::filesystem::path& file) {
    std::error_code error;
    if (fs::exists(file, error)) {
        SqliteFileCheck check = checkSqliteFile(file, "prefs", kStatements);
        if (check.state != SqliteFileState::healthy) {
            return {nullptr,
                    check.state == SqliteFileState::damaged ? OpenFailure::damaged
                                                            : OpenFailure::unavailable,
                    std::move(check.reason)};
        }
    }

    sqlite3* raw = nullptr;
    const int openCode =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (openCode != SQLITE_OK) {
        return failure(openCode, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openCode));
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyMilliseconds);

    const SqliteRun journal = runSqlOnce(db.get(), "PRAGMA journal_mode=WAL");
    if (journal.code != SQLITE_OK) {
        return failure(journal.code, journal.reason);
    }
    const SqliteRun synchronous = runSqlOnce(db.get(), "PRAGMA synchronous=FULL");
    if (synchronous.code != SQLITE_OK) {
        return failure(synchronous.code, synchronous.reason);
    }
    const SqliteRun table = runSqlOnce(db.get(),
                                       "CREATE TABLE IF NOT EXISTS prefs ("
                                       "key TEXT PRIMARY KEY NOT NULL, "
                                       "type TEXT NOT NULL, "
                                       "value) WITHOUT ROWID");
    if (table.code != SQLITE_OK) {
        return failure(table.code, table.reason);
    }
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return {nullptr, OpenFailure::unavailable, "the file is read-only"};
    }
    if (journal.firstValue != "wal") {
        // Some file systems cannot share memory for WAL; the rollback journal with FULL
        // sync is still durable, only slower.
        log().warning("Preference store runs in journal mode '" + journal.firstValue +
                      "' instead of WAL");
    }

    auto store = std::make_unique<SqlitePreferenceStore>(Key{}, file, std::move(db));
    if (!store->prepareStatements()) {
        return {nullptr, OpenFailure::damaged, "the prefs table has an unexpected layout"};
    }
    return {std::move(store), OpenFailure::unavailable, {}};
}

SqlitePreferenceStore::SqlitePreferenceStore(Key, std::filesystem::path file, Connection db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::prepareStatements() {
    select_.emplace(db_.get(), kSelect);
    selectAll_.emplace(db_.get(), kSelectAll);
    upsert_.emplace(db_.get(), kUpsert);
    delete_.emplace(db_.get(), kDelete);
    deleteAll_.emplace(db_.get(), kDeleteAll);
    return select_->ok() && selectAll_->ok() && upsert_->ok() && delete_->ok() && deleteAll_->ok();
}

void SqlitePreferenceStore::logWriteFailure(std::string_view what,
                                            const SqliteStatement& statement) const {
    log().error("Preference store could not " + std::string(what) + ": " + statement.errorText());
}

std::optional<PreferenceValue> SqlitePreferenceStore::find(std::string_view key) const {
    select_->bindText(1, key);
    std::optional<PreferenceValue> result;
    if (select_->step()) {
        result = decode(select_->columnText(0), *select_, 1);
    } else if (select_->errorCode() != SQLITE_OK) {
        log().error("Preference store could not read '" + std::string(key) +
                    "': " + select_->errorText());
    }
    select_->reset();
    return result;
}

void SqlitePreferenceStore::write(std::string_view key, const PreferenceValue& value) {
    upsert_->bindText(1, key);
    if (const int* number = std::get_if<int>(&value)) {
        upsert_->bindText(2, kTypeInt);
        upsert_->bindInt(3, *number);
    } else if (const float* number = std::get_if<float>(&value)) {
        upsert_->bindText(2, kTypeFloat);
        if (std::isnan(*number)) {
            upsert_->bindNull(3);
        } else {
            upsert_->bindDouble(3, *number);
        }
    } else {
        upsert_->bindText(2, kTypeString);
        upsert_->bindText(3, std::get<std::string>(value));
    }
    upsert_->step();
    if (upsert_->errorCode() != SQLITE_OK) {
        logWriteFailure("save '" + std::string(key) + "'", *upsert_);
    }
    upsert_->reset();
}

void SqlitePreferenceStore::erase(std::string_view key) {
    delete_->bindText(1, key);
    delete_->step();
    if (delete_->errorCode() != SQLITE_OK) {
        logWriteFailure("delete '" + std::string(key) + "'", *delete_);
    }
    delete_->reset();
}

void SqlitePreferenceStore::eraseAll() {
    deleteAll_->step();
    if (deleteAll_->errorCode() != SQLITE_OK) {
        logWriteFailure("delete all entries", *deleteAll_);
    }
    deleteAll_->reset();
}

std::vector<std::pair<std::string, PreferenceValue>> SqlitePreferenceStore::all() const {
    std::vector<std::pair<std::string, PreferenceValue>> result;
    while (selectAll_->step()) {
        result.emplace_back(selectAll_->columnText(0),
                            decode(selectAll_->columnText(1), *selectAll_, 2));
    }
    if (selectAll_->errorCode() != SQLITE_OK) {
        log().error("Preference store could not list its entries: " + selectAll_->errorText());
    }
    selectAll_->reset();
    return result;
}

std::string SqlitePreferenceStore::journalMode() const {
    return runSqlOnce(db_.get(), "PRAGMA journal_mode").firstValue;
}

int SqlitePreferenceStore::synchronousLevel() const {
    const std::string text = runSqlOnce(db_.get(), "PRAGMA synchronous").firstValue;
    int level = -1;
    std::from_chars(text.data(), text.data() + text.size(), level);
    return level;
}

}  // namespace pm::platform
