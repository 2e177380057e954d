#pragma once
// Deciding whether an existing settings file is ours, new, or something we must not touch.

#include <string>

struct sqlite3;

namespace Engine {

/// What an opened settings database turned out to be.
enum class PrefsFileState {
    Usable,      ///< empty (a new file) or holding our prefs table
    Damaged,     ///< not a database, corrupt, or a database of some other shape
    Unreadable,  ///< could not be read (I/O error, locked, no permission): not its fault
};

/// The verdict on a settings database, with a short reason for the log when not usable.
struct PrefsFileCheck {
    PrefsFileState state = PrefsFileState::Usable;
    std::string reason;
};

/// Reads (never writes) `db` and judges it: it must pass SQLite's quick check and either be
/// empty or have a table prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL); other tables
/// beside a correct prefs table are tolerated.
[[nodiscard]] PrefsFileCheck CheckPrefsFile(sqlite3* db);

}  // namespace Engine
