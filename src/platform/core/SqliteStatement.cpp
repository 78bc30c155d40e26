/*
 * Runs SQL through SQLite prepared statements, either step by step or to the end in a single call.
 * A statement is compiled on construction, then its parameters are bound, its rows stepped through
 * and their columns read, and reset() comes before the next round of binding. Failures to prepare
 * and to step share one pair of error fields, which runSqlOnce copies into its result.
 */
#include "platform/core/SqliteStatement.h"

#include <sqlite3.h>

namespace pm::platform {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    // The byte length is passed along, so the view needs no terminating zero.
    errorCode_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement_.reset(raw);
    if (errorCode_ != SQLITE_OK) {
        // Copied at once, because the message belongs to the connection and a later call on it may
        // replace it.
        errorText_ = sqlite3_errmsg(db);
        statement_.reset();
    }
}

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before
    // step().
    sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

void SqliteStatement::bindInt(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_.get(), index, value);
}

void SqliteStatement::bindDouble(int index, double value) {
    sqlite3_bind_double(statement_.get(), index, value);
}

void SqliteStatement::bindNull(int index) {
    sqlite3_bind_null(statement_.get(), index);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(statement_.get());
    if (rc == SQLITE_ROW) {
        errorCode_ = SQLITE_OK;
        return true;
    }
    // Reaching the end counts as success, so errorCode() alone tells a finished run from a failed
    // one.
    errorCode_ = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
    if (errorCode_ != SQLITE_OK) {
        errorText_ = sqlite3_errmsg(db_);
    }
    return false;
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_.get());
    // Resetting keeps the old bindings; clearing them makes a parameter left unbound next time
    // read as NULL.
    sqlite3_clear_bindings(statement_.get());
}

int SqliteStatement::columnType(int column) const {
    return sqlite3_column_type(statement_.get(), column);
}

bool SqliteStatement::columnIsNull(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::columnInt(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

double SqliteStatement::columnDouble(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

std::string SqliteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    // Asked for after the text, since fetching the text may convert the value and change its
    // length. NULL comes back as an empty string.
    const int size = sqlite3_column_bytes(statement_.get(), column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

SqliteRun runSqlOnce(sqlite3* db, std::string_view sql) {
    SqliteStatement statement(db, sql);
    if (!statement.ok()) {
        return {statement.errorCode(), statement.errorText(), {}};
    }
    SqliteRun result;
    bool first = true;
    while (statement.step()) {
        if (first) {
            result.firstValue = statement.columnText(0);
            first = false;
        }
    }
    result.code = statement.errorCode();
    if (result.code != SQLITE_OK) {
        result.reason = statement.errorText();
    }
    return result;
}

bool sqliteCodeMeansDamage(int code) {
    // Extended codes keep the primary code in the low byte: 779 (SQLITE_CORRUPT_INDEX) & 0xff
    // gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

}  // namespace pm::platform
