/*
 * Keeps the deleters' SQLite calls here, so the header needs only forward declarations.
 */
#include "engine/store/sqlite_handle.h"

#include <sqlite3.h>

namespace Engine {

void SqliteCloser::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

void SqliteFinalizer::operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }

}  // namespace Engine
