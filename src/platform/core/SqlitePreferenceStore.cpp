#include "platform/core/SqlitePreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/RegularFileCheck.h"
#include "platform/core/SqliteFileCheck.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace pm::platform {

namespace {

namespace fs = std::filesystem;

// Another copy of the game holding a write for a moment should not fail ours.
constexpr int kBusyMilliseconds = 2000;

SqlitePreferenceStore::OpenFailure failureKind(int code) {
    return sqliteCodeMeansDamage(code) ? SqlitePreferenceStore::OpenFailure::damaged
                                       : SqlitePreferenceStore::OpenFailure::unavailable;
}

SqlitePreferenceStore::OpenResult failure(int code, std::string reason) {
    return {nullptr, failureKind(code), std::move(reason)};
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

// Whether storing `wanted` would leave the key as it is. Storing -0 over 0 is a change; a
// NaN is always stored again.
bool holdsAlready(const std::optional<PreferenceValue>& now,
                  const std::optional<PreferenceValue>& wanted) {
    if (!now || !wanted) return !now && !wanted;
    if (now->index() != wanted->index()) return false;
    if (const float* a = std::get_if<float>(&*now)) {
        const float b = std::get<float>(*wanted);
        return *a == b && std::signbit(*a) == std::signbit(b);
    }
    return *now == *wanted;
}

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

// The store file, its write-ahead log, its shared memory and a rollback journal must each
// be a regular file or absent: SQLite would wait for ever on a named pipe.
std::optional<std::string> nonRegularBesideTheStore(const fs::path& file) {
    if (auto what = notARegularFile(file)) {
        return "it is " + *what + ", not a regular file";
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (auto what = notARegularFile(companion)) {
            std::string text = "'";
            text += companion.string();
            text += "' beside it is " + *what + ", not a regular file";
            return text;
        }
    }
    return std::nullopt;
}

// Whether the system lets the file be opened for reading only, as SQLite then falls back
// to. Opening reads nothing, so it leaves no file beside the store.
bool opensOnlyForReading(const fs::path& file) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const bool readOnly = code == SQLITE_OK && sqlite3_db_readonly(raw, "main") == 1;
    sqlite3_close_v2(raw);
    return readOnly;
}

// A file: URI for the path, every byte but the plainest escaped, so that '?', '#' and '%'
// in a folder name stay part of the name.
std::string fileUri(const fs::path& file, std::string_view query) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '_' || c == '-') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

}  // namespace

void SqlitePreferenceStore::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::open(const std::filesystem::path& file) {
    if (auto found = nonRegularBesideTheStore(file)) {
        return {nullptr, OpenFailure::notAFile, std::move(*found)};
    }
    std::error_code error;
    if (fs::exists(file, error)) {
        // Asked before anything reads the file: a read on a WAL database leaves a journal
        // and a shared-memory file beside it, which a file we may not write should not get.
        if (opensOnlyForReading(file)) {
            return {nullptr, OpenFailure::readOnly, "the system opens it for reading only"};
        }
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
        return {nullptr, OpenFailure::readOnly, "the system opens it for reading only"};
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

SqlitePreferenceStore::ReadOnlyCopy SqlitePreferenceStore::readOnlyCopy(
    const std::filesystem::path& file) {
    if (auto found = nonRegularBesideTheStore(file)) {
        return {std::nullopt, OpenFailure::notAFile, std::move(*found)};
    }
    // Without a write-ahead log to replay, the file is read as immutable, which needs no
    // shared memory and so creates nothing. A log left by a run that ended without closing
    // may hold the last changes: it is read, which needs its shared memory.
    std::error_code error;
    const fs::path wal = file.string() + "-wal";
    const bool walToRead = fs::exists(wal, error) && fs::file_size(wal, error) > 0 && !error;
    const std::string uri = fileUri(file, walToRead ? "mode=ro" : "immutable=1");

    sqlite3* raw = nullptr;
    const int openCode =
        sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Connection db(raw);
    if (openCode != SQLITE_OK) {
        return {std::nullopt, failureKind(openCode),
                raw ? sqlite3_errmsg(raw) : sqlite3_errstr(openCode)};
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyMilliseconds);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    SqliteFileCheck check = checkSqliteConnection(db.get(), "prefs", kStatements);
    if (check.state != SqliteFileState::healthy) {
        return {std::nullopt,
                check.state == SqliteFileState::damaged ? OpenFailure::damaged
                                                        : OpenFailure::unavailable,
                std::move(check.reason)};
    }
    std::vector<std::pair<std::string, PreferenceValue>> entries;
    const SqliteRun hasTable = runSqlOnce(
        db.get(), "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (hasTable.code != SQLITE_OK) {
        return {std::nullopt, failureKind(hasTable.code), hasTable.reason};
    }
    if (hasTable.firstValue != "0") {
        SqliteStatement selectAll(db.get(), kSelectAll);
        while (selectAll.step()) {
            entries.emplace_back(selectAll.columnText(0),
                                 decode(selectAll.columnText(1), selectAll, 2));
        }
        if (selectAll.errorCode() != SQLITE_OK) {
            return {std::nullopt, failureKind(selectAll.errorCode()), selectAll.errorText()};
        }
    }
    return {std::move(entries), OpenFailure::unavailable, {}};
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

bool SqlitePreferenceStore::runUpsert(std::string_view key, const PreferenceValue& value) {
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
    const bool ok = upsert_->errorCode() == SQLITE_OK;
    if (!ok) {
        keepAfterFailure("save '" + printableText(key) + "'", *upsert_);
    }
    upsert_->reset();
    return ok;
}

bool SqlitePreferenceStore::runDelete(std::string_view key) {
    delete_->bindText(1, key);
    delete_->step();
    const bool ok = delete_->errorCode() == SQLITE_OK;
    if (!ok) {
        keepAfterFailure("delete '" + printableText(key) + "'", *delete_);
    }
    delete_->reset();
    return ok;
}

bool SqlitePreferenceStore::runDeleteAll() {
    deleteAll_->step();
    const bool ok = deleteAll_->errorCode() == SQLITE_OK;
    if (!ok) {
        keepAfterFailure("delete all entries", *deleteAll_);
    }
    deleteAll_->reset();
    return ok;
}

void SqlitePreferenceStore::keepAfterFailure(std::string_view what,
                                             const SqliteStatement& statement) {
    // Once is enough: while the disk stays full every write would say the same.
    if (!lastFailure_.empty()) {
        return;
    }
    lastFailure_ = statement.errorText();
    log().error("Preference store could not " + std::string(what) + " in '" + file_.string() +
                "' (" + lastFailure_ +
                "); keeping changes in memory for this run and trying the file again with "
                "each later change");
}

bool SqlitePreferenceStore::writePending(bool wereKept) {
    // The first failure of changes that were not kept before is reported, as a single
    // write's would be; the statements report their own.
    auto reportFirst = [&](const SqliteRun& run) {
        if (wereKept || !lastFailure_.empty()) {
            return;
        }
        lastFailure_ = run.reason;
        log().error("Preference store could not save changes in '" + file_.string() + "' (" +
                    lastFailure_ +
                    "); keeping changes in memory for this run and trying the file again with "
                    "each later change");
    };
    if (const SqliteRun begin = runSqlOnce(db_.get(), "BEGIN IMMEDIATE");
        begin.code != SQLITE_OK) {
        reportFirst(begin);
        return false;
    }
    bool ok = !pending_.eraseAll || runDeleteAll();
    for (auto it = pending_.changes.begin(); ok && it != pending_.changes.end(); ++it) {
        ok = it->second ? runUpsert(it->first, *it->second) : runDelete(it->first);
    }
    if (ok) {
        const SqliteRun commit = runSqlOnce(db_.get(), "COMMIT");
        ok = commit.code == SQLITE_OK;
        if (!ok) {
            reportFirst(commit);
        }
    }
    if (!ok) {
        // A full disk may already have ended the transaction.
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            runSqlOnce(db_.get(), "ROLLBACK");
        }
        return false;
    }
    pending_ = {};
    if (wereKept) {
        log().info("Preference store saved the changes it had kept in memory to '" +
                   file_.string() + "'");
    }
    lastFailure_.clear();
    return true;
}

void SqlitePreferenceStore::committed() {
    if (commitObserver_) {
        commitObserver_();
    }
}

std::optional<PreferenceValue> SqlitePreferenceStore::find(std::string_view key) const {
    if (const auto kept = pending_.changes.find(key); kept != pending_.changes.end()) {
        return kept->second;
    }
    if (pending_.eraseAll) {
        return std::nullopt;
    }
    select_->bindText(1, key);
    std::optional<PreferenceValue> result;
    if (select_->step()) {
        result = decode(select_->columnText(0), *select_, 1);
    } else if (select_->errorCode() != SQLITE_OK) {
        log().error("Preference store could not read '" + printableText(key) +
                    "': " + select_->errorText());
    }
    select_->reset();
    return result;
}

// While nothing is kept, a change is one statement, its own transaction. Once changes are
// kept, each later change joins them and all are tried together. Storing the value a key
// already holds changes nothing, and is skipped: each commit waits for the disk.
void SqlitePreferenceStore::write(std::string_view key, const PreferenceValue& value) {
    if (holdsAlready(find(key), value)) return;
    const bool keeping = pending_.any();
    if (!keeping && runUpsert(key, value)) {
        committed();
        return;
    }
    pending_.changes.insert_or_assign(std::string(key), value);
    if (keeping && writePending()) {
        committed();
    }
}

void SqlitePreferenceStore::erase(std::string_view key) {
    if (!find(key)) return;
    const bool keeping = pending_.any();
    if (!keeping && runDelete(key)) {
        committed();
        return;
    }
    pending_.changes.insert_or_assign(std::string(key), std::nullopt);
    if (keeping && writePending()) {
        committed();
    }
}

void SqlitePreferenceStore::eraseAll() {
    const bool keeping = pending_.any();
    if (!keeping && runDeleteAll()) {
        committed();
        return;
    }
    pending_ = {};
    pending_.eraseAll = true;
    if (keeping && writePending()) {
        committed();
    }
}

// The changes join whatever is kept, and all go in one transaction; if the file does not
// take it, they are kept like any other change.
void SqlitePreferenceStore::writeAll(std::span<const PreferenceChange> changes) {
    const bool keeping = pending_.any();
    bool changing = false;
    for (const PreferenceChange& change : changes) {
        if (holdsAlready(find(change.key), change.value)) continue;
        pending_.changes.insert_or_assign(change.key, change.value);
        changing = true;
    }
    if (!changing) return;
    if (writePending(keeping)) {
        committed();
    }
}

std::vector<std::pair<std::string, PreferenceValue>> SqlitePreferenceStore::all() const {
    std::map<std::string, PreferenceValue, std::less<>> merged;
    if (!pending_.eraseAll) {
        while (selectAll_->step()) {
            merged.insert_or_assign(selectAll_->columnText(0),
                                    decode(selectAll_->columnText(1), *selectAll_, 2));
        }
        if (selectAll_->errorCode() != SQLITE_OK) {
            log().error("Preference store could not list its entries: " + selectAll_->errorText());
        }
        selectAll_->reset();
    }
    for (const auto& [key, change] : pending_.changes) {
        if (change) {
            merged.insert_or_assign(key, *change);
        } else {
            merged.erase(key);
        }
    }
    return {merged.begin(), merged.end()};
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
