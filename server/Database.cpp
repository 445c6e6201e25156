// SQLite through prepared statements only.
#include "server/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace srv {

namespace {

// Wraps one SQLite connection and turns its failures into `DatabaseError`. `Database::prepare`
// fetches or creates the cached statement for a text, binds the parameters and returns a
// `Statement`; the caller steps it and reads through `Row`, and its destructor resets a cached one
// for reuse. The connection and the cache belong to `Database`, so a `Statement` must end before
// it does. A `Row` is readable only while its statement stands on that row.
[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

int64_t Row::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Row::text(int column) const {
    // The text is fetched before its length because the fetch may convert the value, and the byte
    // count must be that of the converted text. Null reads as empty; `isNull` tells the two apart.
    const unsigned char* value = sqlite3_column_text(statement_, column);
    if (!value) return {};
    return std::string(reinterpret_cast<const char*>(value), sqlite3_column_bytes(statement_, column));
}

bool Row::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        fail(db, "prepare");
}

Statement::Statement(sqlite3* db, sqlite3_stmt* cached, bool* inUse) : db_(db), statement_(cached), inUse_(inUse) {
    *inUse_ = true;
}

Statement::~Statement() {
    // Without a flag the statement is this object's own, or null after a move, which
    // `sqlite3_finalize` ignores. A cached one is reset and unbound before its flag is cleared, so
    // the next user starts at the first row with null parameters.
    if (!inUse_) {
        sqlite3_finalize(statement_);
        return;
    }
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    *inUse_ = false;
}

Statement& Statement::bind(int index, const DbValue& value) {
    int result = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(value)) {
        result = sqlite3_bind_null(statement_, index);
    } else if (const auto* number = std::get_if<int64_t>(&value)) {
        result = sqlite3_bind_int64(statement_, index, *number);
    } else {
        const std::string& text = std::get<std::string>(value);
        // SQLITE_TRANSIENT makes SQLite copy the text, since `value` may be gone before the
        // statement is stepped.
        result = sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (result != SQLITE_OK) fail(db_, "bind");
    return *this;
}

bool Statement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    fail(db_, "step");
}

Database::Database(const std::string& path) {
    // Owner-only from the start; SQLite gives its -wal and -shm files the database file's mode.
    if (path != ":memory:") {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            ::close(fd);
        }
        for (const char* suffix : {"-wal", "-shm"}) ::chmod((path + suffix).c_str(), 0600);
    }
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // The message is copied first, because it belongs to the handle that the next line closes.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw DatabaseError("cannot open the database: " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    script("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
}

Database::~Database() {
    // Statements go first: `sqlite3_close` refuses to close a connection that still has some.
    for (auto& [sql, cached] : cache_) sqlite3_finalize(cached.statement);
    sqlite3_close(db_);
}

void Database::script(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError("script: " + message);
    }
}

Statement Database::prepare(const std::string& sql, const std::vector<DbValue>& params) {
    Cached& cached = cache_[sql];
    if (!cached.statement &&
        sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &cached.statement, nullptr) != SQLITE_OK) {
        cache_.erase(sql);
        fail(db_, "prepare");
    }
    // A text already being stepped, as by a query inside the callback of `each`, gets a statement
    // of its own; sharing one would disturb the outer loop. The flag's address stays valid because
    // an unordered_map does not move its elements.
    Statement statement = cached.inUse ? Statement(db_, sql) : Statement(db_, cached.statement, &cached.inUse);
    for (size_t i = 0; i < params.size(); ++i) statement.bind(static_cast<int>(i) + 1, params[i]);
    return statement;
}

void Database::run(const std::string& sql, const std::vector<DbValue>& params) {
    Statement statement = prepare(sql, params);
    while (statement.step()) {
    }
}

std::optional<int64_t> Database::integer(const std::string& sql, const std::vector<DbValue>& params) {
    Statement statement = prepare(sql, params);
    // No row and a null value give the same nullopt.
    if (!statement.step() || statement.row().isNull(0)) return std::nullopt;
    return statement.row().integer(0);
}

std::optional<std::string> Database::text(const std::string& sql, const std::vector<DbValue>& params) {
    Statement statement = prepare(sql, params);
    if (!statement.step() || statement.row().isNull(0)) return std::nullopt;
    return statement.row().text(0);
}

int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
int Database::changes() const { return sqlite3_changes(db_); }

// IMMEDIATE takes the write lock at once, so a transaction that reads first cannot fail halfway
// for want of it.
void Database::begin() { run("BEGIN IMMEDIATE"); }
void Database::commit() { run("COMMIT"); }
void Database::rollback() { run("ROLLBACK"); }

}  // namespace srv
