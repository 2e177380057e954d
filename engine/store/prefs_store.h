#pragma once
// The stored settings: 32-bit integers under string keys, kept in memory for reads and
// written through to <data folder>/prefs.db (SQLite) on every change.
//
// Not thread-safe: use it from one thread (the game's main thread).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/store/sqlite_handle.h"
#include "engine/store/string_hash.h"

namespace Engine {

class PrefsStore {
public:
    /// Opens or creates prefs.db in `dataDir` (creating the folder) and loads it. Never fails:
    /// a damaged file is moved aside and replaced, an unusable folder gives a store that lives
    /// in memory for this run; either is logged in one line.
    [[nodiscard]] static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir);

    /// Reads prefs.db in `dataDir` without writing anything there (not even SQLite's side
    /// files); changes live in memory. Logs only what it could not read.
    [[nodiscard]] static std::unique_ptr<PrefsStore> OpenReadOnly(const std::filesystem::path& dataDir);

    /// A store with nothing on disk.
    [[nodiscard]] static std::unique_ptr<PrefsStore> InMemory();

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();

    /// The value under `key`, or nullopt when there is none (or the stored one was unusable).
    [[nodiscard]] std::optional<std::int32_t> Find(std::string_view key) const {
        const auto it = m_values.find(key);
        if (it == m_values.end()) return std::nullopt;
        return it->second;
    }

    /// The value under `key`, or `defaultValue` when there is none.
    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const {
        const auto it = m_values.find(key);
        return it == m_values.end() ? defaultValue : it->second;
    }

    /// Whether a value is stored under `key`.
    [[nodiscard]] bool HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

    /// Stores `value` under `key`; when persistent it is on disk (fsynced) by the time this
    /// returns. A failed write is logged once and the store goes on in memory only.
    void SetInt(std::string_view key, std::int32_t value);

    /// Stores every pair in one transaction: after a crash the file holds all of them or none.
    /// Keys that change together (the level index and its number) must go through here.
    void SetInts(std::initializer_list<std::pair<std::string_view, std::int32_t>> values);

    /// While at least one batch is open, changes are kept in memory (reads see them) and are
    /// written when the outermost one ends, in one transaction: what happens together (a level's
    /// stars and the progress past it) survives a kill together or not at all.
    void BeginBatch() { ++m_batchDepth; }
    void EndBatch();

    /// Every key and value, sorted by key.
    [[nodiscard]] std::vector<std::pair<std::string, std::int32_t>> All() const;

    /// Whether changes are still being written to disk.
    [[nodiscard]] bool IsPersistent() const { return m_db != nullptr; }

    /// The settings file this store was opened on (empty for InMemory()), written or not.
    [[nodiscard]] const std::filesystem::path& FilePath() const { return m_filePath; }

private:
    PrefsStore() = default;

    void Attach();
    // Reads the file without writing it; logs why it could not be written unless `quiet`.
    void LoadReadOnly(std::string_view why, bool quiet = false);
    bool LoadFrom(const std::string& uri, int flags);
    bool LoadThroughCopy();
    int Load(sqlite3* db);
    // Writes one row; on failure returns SQLite's message.
    [[nodiscard]] std::optional<std::string> Write(std::string_view key, std::int32_t value);
    // Puts the value in memory; true when the file must change too.
    bool Remember(std::string_view key, std::int32_t value);
    void StopWriting(std::string_view key, const std::string& error);
    // Writes the remembered values of `keys` in one transaction.
    void Commit(const std::vector<std::string_view>& keys);

    std::unordered_map<std::string, std::int32_t, StringHash, std::equal_to<>> m_values;
    std::filesystem::path m_filePath;
    SqliteDb m_db;
    SqliteStatement m_upsert;  // after m_db: finalized before the connection closes
    int m_batchDepth = 0;
    std::vector<std::string> m_pending;  // changed keys an open batch holds back
};

}  // namespace Engine
