// A small SQLite wrapper: one connection, prepared statements (kept for their next use) whose every value is
// bound as a parameter, and transactions. Errors throw `DatabaseError`.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace srv {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One bound value: null, an integer or a text.
using DbValue = std::variant<std::monostate, int64_t, std::string>;

class Row {
public:
    explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
    int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    sqlite3_stmt* statement_;
};

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    // A statement of the database's cache, handed back (reset) when this is done with it.
    Statement(sqlite3* db, sqlite3_stmt* cached, bool* inUse);
    ~Statement();
    Statement(Statement&& other) noexcept : db_(other.db_), statement_(other.statement_), inUse_(other.inUse_) {
        other.statement_ = nullptr;
        other.inUse_ = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, const DbValue& value);
    // Steps once: true while a row is there to read.
    bool step();
    Row row() const { return Row(statement_); }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    bool* inUse_ = nullptr;  // the cache's flag when the statement is the cache's
    Statement& operator=(Statement&&) = delete;
};

class Database {
public:
    // Opens (creating when missing) the file; ":memory:" for a database of the process alone.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements without parameters (the schema).
    void script(const std::string& sql);
    // Runs one statement with its parameters and returns nothing.
    void run(const std::string& sql, const std::vector<DbValue>& params = {});
    // The first column of the first row, when there is one.
    std::optional<int64_t> integer(const std::string& sql, const std::vector<DbValue>& params = {});
    std::optional<std::string> text(const std::string& sql, const std::vector<DbValue>& params = {});
    // Every row, each read by `read`.
    template <typename Read>
    void each(const std::string& sql, const std::vector<DbValue>& params, Read read) {
        Statement statement = prepare(sql, params);
        while (statement.step()) read(statement.row());
    }
    Statement prepare(const std::string& sql, const std::vector<DbValue>& params);
    int64_t lastInsertId() const;
    int changes() const;

    void begin();
    void commit();
    void rollback();

private:
    struct Cached {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    sqlite3* db_ = nullptr;
    // Every statement prepared once and kept, by its text; one in use is prepared afresh for a second user.
    std::unordered_map<std::string, Cached> cache_;
};

// Commits at `commit()`; rolls back when left without it (an exception on the way).
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
        if (!done_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    void commit() {
        db_.commit();
        done_ = true;
    }

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace srv
