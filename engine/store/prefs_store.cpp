#include "engine/store/prefs_store.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "engine/log.h"
#include "engine/printable.h"
#include "engine/store/move_aside.h"
#include "engine/store/prefs_check.h"
#include "engine/store/storage_sync.h"

namespace Engine {
namespace {

// Another copy of the game may hold the write lock for a moment; wait rather than give up.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

const char* const kInMemory = "; settings are kept in memory for this run";

// SQLite's process-wide settings take only before it starts up, so the first connection makes
// them; a later call is refused, harmlessly.
void ConfigureSqlite() {
    static const bool configured = [] {
        // Nothing asks SQLite for its memory figures, so its allocator keeps none.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // A page cache would start with room for 20 pages and write into every one of them; a
        // settings file has three, so pages come one at a time.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)configured;
}

SqliteDb Connect(const std::filesystem::path& file, std::string& error) {
    ConfigureSqlite();
    // The store is used from one thread, so its connection goes without a mutex.
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

// WAL with synchronous=FULL fsyncs the log on every commit: a write that returned survives
// a kill or power loss, at the cost of one fsync per change (settings change rarely).
int Configure(sqlite3* db) {
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

SqliteStatement Prepare(sqlite3* db, const char* sql, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    return SqliteStatement(raw);
}

std::string DescribeValue(sqlite3_stmt* row, int column) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_BLOB: return "a blob";
        case SQLITE_NULL: return "NULL";
        case SQLITE_TEXT:
            return "text '" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column))) + "'";
        default: return reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    }
}

// SQLite's integrity report spans lines, and keys may hold anything: one log line stays one.
void WriteLine(std::string line) {
    std::replace_if(
        line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    Log::Write(line);
}

void LogUnusable(const std::filesystem::path& file, std::string_view reason) {
    WriteLine("Stored settings file " + file.string() + " cannot be used (" + std::string(reason) + ")" + kInMemory);
}

// With no file there yet, failing to open means the folder refused to take one.
void LogCannotOpen(const std::filesystem::path& file, std::string_view reason) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return LogUnusable(file, reason);
    WriteLine("Stored settings folder " + file.parent_path().string() + " cannot be written (" + std::string(reason) +
              ")" + kInMemory);
}

// A path as an SQLite URI: its own '%', '?' and '#' must not read as URI syntax.
std::string SqliteUri(const std::filesystem::path& file) {
    static const char* const digits = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[c & 0xF];
        } else {
            uri += c;
        }
    }
    return uri;
}

// A folder of our own, removed with everything in it when this goes.
struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

// A batch still open when the store goes (the store was replaced inside it) is written now.
PrefsStore::~PrefsStore() {
    m_batchDepth = std::min(m_batchDepth, 1);
    EndBatch();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenReadOnly(const std::filesystem::path& dataDir) {
    std::unique_ptr<PrefsStore> store(new PrefsStore);
    if (dataDir.empty()) return store;
    store->m_filePath = dataDir / "prefs.db";
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(store->m_filePath, ec)))
        store->LoadReadOnly("this run writes nothing to its folder", true);
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore); }

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& dataDir) {
    std::unique_ptr<PrefsStore> store(new PrefsStore);
    if (dataDir.empty()) {
        WriteLine(std::string("No folder for stored settings (no home folder found)") + kInMemory);
        return store;
    }
    store->m_filePath = dataDir / "prefs.db";
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const bool isFolder = !ec && std::filesystem::is_directory(dataDir, ec);
    if (!isFolder) {
        if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
        WriteLine("Stored settings folder " + dataDir.string() + " cannot be created or written (" + ec.message() +
                  ")" + kInMemory);
        return store;
    }
    store->Attach();
    return store;
}

// When the file cannot be written (full disk, read-only folder, a file-size limit) the
// player's progress is still worth reading. A read-only connection sees a -wal left by a
// crash; where that needs a -shm it cannot make, a private copy of the file and its -wal
// is read instead; only where even that fails is the main file read as it is, and said so.
void PrefsStore::LoadReadOnly(std::string_view why, bool quiet) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(m_filePath, ec)) {
        if (!quiet) LogCannotOpen(m_filePath, why);
        return;
    }
    const std::string head =
        "Stored settings file " + m_filePath.string() + " cannot be written (" + std::string(why) + "); ";
    const std::string uri = SqliteUri(m_filePath);
    if (LoadFrom(uri, SQLITE_OPEN_READONLY) || LoadThroughCopy()) {
        if (!quiet) WriteLine(head + "read the stored settings" + kInMemory);
        return;
    }
    if (LoadFrom(uri + "?immutable=1", SQLITE_OPEN_READONLY)) {
        const std::filesystem::path wal = m_filePath.string() + "-wal";
        if (std::filesystem::is_regular_file(wal, ec) && std::filesystem::file_size(wal, ec) > 0) {
            WriteLine(head + "read the stored settings, but newer progress in " + wal.filename().string() +
                      " could not be read" + kInMemory);
        } else if (!quiet) {
            WriteLine(head + "read the stored settings" + kInMemory);
        }
        return;
    }
    LogUnusable(m_filePath, why);
}

bool PrefsStore::LoadFrom(const std::string& uri, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK || CheckPrefsFile(db.get()).state != PrefsFileState::Usable) return false;
    m_values.clear();
    if (Load(db.get()) == SQLITE_DONE) return true;
    m_values.clear();
    return false;
}

// A copy in a folder of our own may make its -shm, so SQLite reads the -wal into it.
bool PrefsStore::LoadThroughCopy() {
    std::error_code ec;
    const std::filesystem::path wal = m_filePath.string() + "-wal";
    if (!std::filesystem::is_regular_file(wal, ec)) return false;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) return false;
    std::string folder = (temp / "brikolt-prefs-XXXXXX").string();
    if (!mkdtemp(folder.data())) return false;
    const ScratchFolder scratch{folder};
    const std::filesystem::path copy = scratch.path / "prefs.db";
    if (!std::filesystem::copy_file(m_filePath, copy, ec) ||
        !std::filesystem::copy_file(wal, copy.string() + "-wal", ec))
        return false;
    return LoadFrom(SqliteUri(copy), SQLITE_OPEN_READWRITE);
}

void PrefsStore::Attach() {
    std::string error;
    SqliteDb db = Connect(m_filePath, error);
    if (!db) return LoadReadOnly(error);

    // Closing normally checkpoints the -wal into the main file and deletes it; a file that
    // turns out damaged must be moved aside exactly as found, so that waits for the check.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    PrefsFileCheck check = CheckPrefsFile(db.get());
    if (check.state == PrefsFileState::Damaged) {
        db.reset();  // let go of the file and its -wal/-shm before moving them
        std::error_code moveError;
        const std::optional<std::filesystem::path> aside = MoveAside(m_filePath, "damaged", moveError);
        if (!aside) {
            WriteLine("Stored settings file " + m_filePath.string() + " is damaged (" + check.reason +
                      ") and could not be moved aside (" + moveError.message() + ")" + kInMemory);
            return;
        }
        WriteLine("Stored settings file " + m_filePath.string() + " is damaged (" + check.reason + "); moved it to " +
                  aside->string() + "; starting with defaults");
        db = Connect(m_filePath, error);
        if (!db) return LogCannotOpen(m_filePath, error);
        check = CheckPrefsFile(db.get());
    }
    if (check.state == PrefsFileState::Unreadable) {
        db.reset();
        return LoadReadOnly(check.reason);
    }
    if (check.state != PrefsFileState::Usable) return LogUnusable(m_filePath, check.reason);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // A file we may read but not write still has the player's settings worth loading.
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
    if (!readOnly && Configure(db.get()) != SQLITE_OK) {
        const std::string why = sqlite3_errmsg(db.get());
        db.reset();
        return LoadReadOnly(why);
    }
    const int loaded = Load(db.get());
    if (readOnly) {
        WriteLine("Stored settings file " + m_filePath.string() + " is read-only" + kInMemory);
        return;
    }
    if (loaded != SQLITE_DONE) return LogUnusable(m_filePath, sqlite3_errmsg(db.get()));

    SqliteStatement upsert = Prepare(db.get(), kUpsert, SQLITE_PREPARE_PERSISTENT);
    if (!upsert) return LogUnusable(m_filePath, sqlite3_errmsg(db.get()));
    m_db = std::move(db);
    m_upsert = std::move(upsert);
}

int PrefsStore::Load(sqlite3* db) {
    SqliteStatement select = Prepare(db, "SELECT key, value FROM prefs");
    if (!select) return sqlite3_errcode(db);
    sqlite3_stmt* row = select.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) == SQLITE_NULL) continue;  // no key: nothing can ask for it
        const auto* text = static_cast<const char*>(sqlite3_column_blob(row, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        if (sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 1);
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max()) {
                m_values.insert_or_assign(std::move(key), static_cast<std::int32_t>(value));
                continue;
            }
        }
        // The column's type is only advice to SQLite; anything else that got in reads as absent.
        WriteLine("Stored setting '" + Printable(key) + "' is not a 32-bit integer (" + DescribeValue(row, 1) +
                  "); treating it as absent");
    }
    return rc;
}

bool PrefsStore::Remember(std::string_view key, std::int32_t value) {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), value);
    } else if (it->second == value) {
        return false;  // memory matches the file while persistent: nothing to write
    } else {
        it->second = value;
    }
    return m_upsert != nullptr;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    if (!Remember(key, value)) return;
    if (m_batchDepth > 0) {
        m_pending.emplace_back(key);
        return;
    }
    if (std::optional<std::string> error = Write(key, value)) return StopWriting(key, *error);
    SyncStorage();
}

void PrefsStore::SetInts(std::initializer_list<std::pair<std::string_view, std::int32_t>> values) {
    bool changed = false;
    for (const auto& [key, value] : values) changed = Remember(key, value) || changed;
    if (!changed) return;
    if (m_batchDepth > 0) {
        for (const auto& pair : values) m_pending.emplace_back(pair.first);
        return;
    }
    // Unchanged keys are written too: cheaper than tracking which ones moved, and still one commit.
    std::vector<std::string_view> keys;
    keys.reserve(values.size());
    for (const auto& pair : values) keys.push_back(pair.first);
    Commit(keys);
}

void PrefsStore::EndBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0 || m_pending.empty()) return;
    const std::vector<std::string> pending = std::move(m_pending);
    m_pending.clear();
    if (!m_upsert) return;
    Commit(std::vector<std::string_view>(pending.begin(), pending.end()));
}

void PrefsStore::Commit(const std::vector<std::string_view>& keys) {
    sqlite3* db = m_db.get();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return StopWriting(keys.front(), sqlite3_errmsg(db));
    }
    for (std::string_view key : keys) {
        if (std::optional<std::string> error = Write(key, GetInt(key))) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return StopWriting(key, *error);
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return StopWriting(keys.front(), error);
    }
    SyncStorage();
}

std::optional<std::string> PrefsStore::Write(std::string_view key, std::int32_t value) {
    sqlite3_stmt* upsert = m_upsert.get();
    // A null pointer would bind SQL NULL rather than the empty key.
    int rc = sqlite3_bind_text64(upsert, 1, key.data() ? key.data() : "", key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert);
    std::optional<std::string> error;
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(m_db.get());
    sqlite3_reset(upsert);
    return error;
}

void PrefsStore::StopWriting(std::string_view key, const std::string& error) {
    WriteLine("Could not save setting '" + Printable(key) + "' to " + m_filePath.string() + " (" + error +
              "); settings are kept in memory for the rest of this run");
    // One failure is logged; retrying every later change against a broken disk would flood
    // the log and stall each call on fsync.
    m_upsert.reset();
    m_db.reset();
}

std::vector<std::pair<std::string, std::int32_t>> PrefsStore::All() const {
    std::vector<std::pair<std::string, std::int32_t>> all(m_values.begin(), m_values.end());
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace Engine
