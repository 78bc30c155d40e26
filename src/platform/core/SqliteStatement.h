#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace pm::platform {

// A prepared statement that is reset after each use. Values only ever reach SQL through
// bound parameters, never through the statement text.
class SqliteStatement {
  public:
    // Check ok() afterwards; errorCode() and errorText() say why preparing failed.
    SqliteStatement(sqlite3* db, std::string_view sql);

    bool ok() const { return statement_ != nullptr; }
    int errorCode() const { return errorCode_; }
    const std::string& errorText() const { return errorText_; }

    // Binding indices count from 1, as in SQL.
    void bindText(int index, std::string_view text);
    void bindInt(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindNull(int index);

    // Advances one row: true while a row is available; false when done or on an error
    // (then errorCode() is not SQLITE_OK).
    bool step();
    // Clears bindings and readies the statement for the next use.
    void reset();

    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int columnType(int column) const;
    bool columnIsNull(int column) const;
    std::int64_t columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
    int errorCode_ = 0;
    std::string errorText_;
};

// Runs a statement without parameters to the end, for pragmas and schema changes.
struct SqliteRun {
    int code = 0;            // SQLITE_OK when it ran through
    std::string reason;      // SQLite's words when it did not
    std::string firstValue;  // the first row's first column, as text
};
SqliteRun runSqlOnce(sqlite3* db, std::string_view sql);

// True for the codes that mean the file is not a usable database, as opposed to a file
// that could not be opened or written.
bool sqliteCodeMeansDamage(int code);

}  // namespace pm::platform
