#pragma once

#include "platform/core/PreferenceStore.h"
#include "platform/core/SqliteStatement.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace pm::platform {

// Preferences in one SQLite file, table prefs(key, type, value). Every write is its own
// transaction, in WAL mode with synchronous=FULL, so a write that has returned survives
// a killed game and a power cut.
//
// A write the file does not take (a full disk, say) is kept in memory for the rest of the
// run, so reads still see it; the first such failure is logged, and every later write tries
// to bring the file up to date with all that was kept.
class SqlitePreferenceStore final : public PreferenceStore {
  public:
    enum class OpenFailure {
        // The file is not a database, fails its integrity check or holds a table we
        // cannot use: it should be moved aside.
        damaged,
        // The file or its folder cannot be opened or written; the file may well be fine.
        unavailable,
        // The file can be opened for reading only; readOnlyCopy() may still read it.
        readOnly,
        // Something other than a regular file stands where the store or its journal
        // would be; nothing was opened.
        notAFile,
    };

    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store;  // null when opening failed
        OpenFailure failure = OpenFailure::unavailable;
        std::string reason;  // SQLite's words, for the log
    };

    // Opens the file, creating it when missing.
    static OpenResult open(const std::filesystem::path& file);

    struct ReadOnlyCopy {
        // Every entry sorted by key; absent when the file could not be read.
        std::optional<std::vector<std::pair<std::string, PreferenceValue>>> entries;
        OpenFailure failure = OpenFailure::unavailable;
        std::string reason;
    };
    // Reads a store file that cannot be written, checking it as open() does, and leaves no
    // file beside it (no journal, no shared-memory file).
    static ReadOnlyCopy readOnlyCopy(const std::filesystem::path& file);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<PreferenceValue> find(std::string_view key) const override;
    void write(std::string_view key, const PreferenceValue& value) override;
    void erase(std::string_view key) override;
    void eraseAll() override;
    // In one transaction.
    void writeAll(std::span<const PreferenceChange> changes) override;
    std::vector<std::pair<std::string, PreferenceValue>> all() const override;

    const std::filesystem::path& file() const { return file_; }
    // Called after each change that has reached the file (for a file system that needs a
    // flush of its own, as in the browser).
    void setCommitObserver(std::function<void()> observer) {
        commitObserver_ = std::move(observer);
    }
    // Whether changes are waiting in memory because the file did not take them.
    bool keepingChanges() const { return pending_.any(); }
    // What the connection runs with, e.g. "wal" and 2 (FULL), so the promise is checkable.
    std::string journalMode() const;
    int synchronousLevel() const;

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;
    // Only open() can make one, yet std::make_unique still reaches the constructor.
    struct Key {
        explicit Key() = default;
    };

  public:
    SqlitePreferenceStore(Key, std::filesystem::path file, Connection db);

  private:
    // Changes the file has not taken yet, read before the file. A change of nullopt is a
    // deletion; eraseAll means the file's own entries are all gone.
    struct Pending {
        bool eraseAll = false;
        std::map<std::string, std::optional<PreferenceValue>, std::less<>> changes;
        bool any() const { return eraseAll || !changes.empty(); }
    };

    bool prepareStatements();
    bool runUpsert(std::string_view key, const PreferenceValue& value);
    bool runDelete(std::string_view key);
    bool runDeleteAll();
    // Writes all pending changes in one transaction; false (and nothing written) on failure.
    // `wereKept`: the changes include some the file did not take before.
    bool writePending(bool wereKept = true);
    void committed();
    void keepAfterFailure(std::string_view what, const SqliteStatement& statement);

    std::filesystem::path file_;
    Pending pending_;
    std::string lastFailure_;  // the reason of the failure that started keeping changes
    std::function<void()> commitObserver_;
    Connection db_;  // declared before the statements, so it is closed after them
    mutable std::optional<SqliteStatement> select_;
    mutable std::optional<SqliteStatement> selectAll_;
    std::optional<SqliteStatement> upsert_;
    std::optional<SqliteStatement> delete_;
    std::optional<SqliteStatement> deleteAll_;
};

}  // namespace pm::platform
