#pragma once
// Owning handles for SQLite connections and statements, so no early return leaks one.

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

/// Closes a connection (sqlite3_close_v2); safe on null.
struct SqliteCloser {
    void operator()(sqlite3* db) const noexcept;
};

/// Finalizes a prepared statement; safe on null.
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const noexcept;
};

/// An open SQLite connection, closed when the handle goes.
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;

/// A prepared statement, finalized when the handle goes; must not outlive its connection.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace Engine
