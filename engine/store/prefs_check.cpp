/*
 * Judges an open settings database with three queries, each run through ForEachRow: the integrity
 * check, the list of schema objects, then the columns of prefs. The order matters, since the later
 * answers mean something only once the bytes are sound and the table is known to exist. A query
 * that ends in anything but SQLITE_DONE goes to FromError, which chooses between damaged and
 * unreadable. The first failed test ends the check.
 */
#include "engine/store/prefs_check.h"

#include <sqlite3.h>

#include <vector>

#include "engine/store/sqlite_handle.h"

namespace Engine {
namespace {

// Only a file that SQLite itself calls foreign or corrupt counts as damaged; an I/O error
// or a lock says nothing about the bytes, and moving a good file aside for it would lose
// the player's settings.
PrefsFileCheck FromError(sqlite3* db, int rc) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779 (0x30B),
    // which masks to 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB) return {PrefsFileState::Damaged, "file is not a database"};
    const PrefsFileState state = primary == SQLITE_CORRUPT ? PrefsFileState::Damaged : PrefsFileState::Unreadable;
    return {state, sqlite3_errmsg(db)};
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The text is fetched before its length because that fetch may convert the value and change
    // its byte count.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

bool SameName(const std::string& a, const char* b) { return sqlite3_stricmp(a.c_str(), b) == 0; }

struct Column {
    std::string name;
    std::string type;
    bool notNull = false;
    // 0 outside the primary key, otherwise the column's position in it, counted from 1.
    int primaryKey = 0;
};

// Runs `sql` and hands every row to `onRow`; returns the SQLite code that ended it.
template <typename OnRow>
int ForEachRow(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // A callback that stops early counts as a finished query, so callers need to test for
        // SQLITE_DONE alone.
        if (!onRow(raw)) return SQLITE_DONE;
    }
    return rc;
}

std::string Describe(const std::vector<Column>& columns) {
    std::string text;
    for (const Column& column : columns) {
        if (!text.empty()) text += ", ";
        text += column.name + " " + column.type;
        if (column.primaryKey != 0) text += " PRIMARY KEY";
        if (column.notNull) text += " NOT NULL";
    }
    return text;
}

// Column order is free, but a third column fails, and so does a key column that is not the primary
// key.
bool IsOurShape(const std::vector<Column>& columns) {
    if (columns.size() != 2) return false;
    bool key = false;
    bool value = false;
    for (const Column& column : columns) {
        if (SameName(column.name, "key")) {
            key = SameName(column.type, "TEXT") && column.primaryKey == 1;
        } else if (SameName(column.name, "value")) {
            value = SameName(column.type, "INTEGER") && column.notNull && column.primaryKey == 0;
        }
    }
    return key && value;
}

}  // namespace

PrefsFileCheck CheckPrefsFile(sqlite3* db) {
    std::string verdict;
    int rc = ForEachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        verdict = ColumnText(row, 0);
        return false;  // the first line says "ok" or names the first problem
    });
    if (rc != SQLITE_DONE) return FromError(db, rc);
    if (verdict != "ok") return {PrefsFileState::Damaged, "integrity check failed: " + verdict};

    std::vector<std::string> objects;
    bool hasPrefs = false;
    // A bare underscore in LIKE matches any character and would also hide a table named "sqlites",
    // hence the escape. The names skipped are SQLite's own, such as the automatic index behind a
    // TEXT primary key.
    rc = ForEachRow(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                    [&](sqlite3_stmt* row) {
                        const std::string type = ColumnText(row, 0);
                        const std::string name = ColumnText(row, 1);
                        if (type == "table" && SameName(name, "prefs")) hasPrefs = true;
                        objects.push_back(type + " " + name);
                        return true;
                    });
    if (rc != SQLITE_DONE) return FromError(db, rc);
    if (objects.empty()) return {};  // a new (or zero-byte) file
    if (!hasPrefs) return {PrefsFileState::Damaged, "no prefs table; it holds " + objects.front()};

    std::vector<Column> columns;
    // Each row is cid, name, type, notnull, dflt_value, pk, hence the indexes 1, 2, 3 and 5.
    rc = ForEachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        columns.push_back(
            {ColumnText(row, 1), ColumnText(row, 2), sqlite3_column_int(row, 3) != 0, sqlite3_column_int(row, 5)});
        return true;
    });
    if (rc != SQLITE_DONE) return FromError(db, rc);
    if (!IsOurShape(columns)) return {PrefsFileState::Damaged, "table prefs has columns " + Describe(columns)};
    return {};
}

}  // namespace Engine
