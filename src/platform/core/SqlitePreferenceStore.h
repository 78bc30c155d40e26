#pragma once

#include "platform/core/PreferenceStore.h"
#include "platform/core/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace pm::platform {

// Preferences in one SQLite file, table prefs(key, type, value). Every write is its own
// transaction, in WAL mode with synchronous=FULL, so a write that has returned survives
// a killed game and a power cut.
class SqlitePreferenceStore final : public PreferenceStore {
  public:
    enum class OpenFailure {
        // The file is not a database, fails its integrity check or holds a table we
        // cannot use: it should be moved aside.
        damaged,
        // The file or its folder cannot be opened or written; the file may well be fine.
        unavailable,
    };

    struct OpenResult {
        std::unique_ptr<SqlitePreferenceStore> store;  // null when opening failed
        OpenFailure failure = OpenFailure::unavailable;
        std::string reason;  // SQLite's words, for the log
    };

    // Opens the file, creating it when missing.
    static OpenResult open(const std::filesystem::path& file);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<PreferenceValue> find(std::string_view key) const override;
    void write(std::string_view key, const PreferenceValue& value) override;
    void erase(std::string_view key) override;
    void eraseAll() override;
    std::vector<std::pair<std::string, PreferenceValue>> all() const override;

    const std::filesystem::path& file() const { return file_; }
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
    bool prepareStatements();
    void logWriteFailure(std::string_view what, const SqliteStatement& statement) const;

    std::filesystem::path file_;
    Connection db_;  // declared before the statements, so it is closed after them
    mutable std::optional<SqliteStatement> select_;
    mutable std::optional<SqliteStatement> selectAll_;
    std::optional<SqliteStatement> upsert_;
    std::optional<SqliteStatement> delete_;
    std::optional<SqliteStatement> deleteAll_;
};

}  // namespace pm::platform
