// Stored settings against the plain tools they are built from: reads against a bare map of the
// same type and keys, durable writes against a bare prepared SQLite upsert, write by write.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/prefs_store.h"
#include "engine/store/sqlite_handle.h"
#include "engine/store/string_hash.h"
#include "interleaved.h"

namespace {

// About what a game keeps: audio, controls, progress.
std::vector<std::string> SettingKeys() {
    std::vector<std::string> keys = {
        "audio.music",        "audio.effects",     "audio.muted",    "controls.haptics", "controls.left_handed",
        "display.brightness", "display.frame_cap", "progress.world", "progress.coins",   "tutorial.done"};
    for (int level = 1; keys.size() < 20; ++level) keys.push_back("level." + std::to_string(level) + ".stars");
    return keys;
}

// A scratch folder for one benchmark run, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brikolt-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

const std::string kProbeKey = "level.7.stars";

void PrefsGet(benchmark::State& state) {
    auto store = Engine::PrefsStore::InMemory();
    // The container the store keeps its values in, with the same keys.
    std::unordered_map<std::string, std::int32_t, Engine::StringHash, std::equal_to<>> map;
    int value = 0;
    for (const std::string& key : SettingKeys()) {
        store->SetInt(key, ++value);
        map.emplace(key, value);
    }
    const std::string key = kProbeKey;
    Bench::MeasureInterleaved(
        state,
        [&] {
            benchmark::DoNotOptimize(key);
            benchmark::DoNotOptimize(store->GetInt(key));
        },
        [&] {
            benchmark::DoNotOptimize(key);
            const auto it = map.find(std::string_view(key));
            benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
        },
        256);
}
BENCHMARK(PrefsGet)->Name("prefs_get");

// A bare upsert into a settings file set up as the store sets up its own.
class BareUpsert {
public:
    explicit BareUpsert(const std::filesystem::path& file) {
        sqlite3* raw = nullptr;
        sqlite3_open(file.c_str(), &raw);
        m_db = Engine::SqliteDb(raw);
        const char* setup =
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
        if (sqlite3_exec(raw, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(
            raw, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            -1, &statement, nullptr);
        m_upsert = Engine::SqliteStatement(statement);
    }
    [[nodiscard]] bool Ok() const { return static_cast<bool>(m_upsert); }
    bool Write(const std::string& key, int value) {
        sqlite3_stmt* upsert = m_upsert.get();
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        const bool done = sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
        return done;
    }

private:
    Engine::SqliteDb m_db;
    Engine::SqliteStatement m_upsert;  // after m_db: finalized first
};

void PrefsSet(benchmark::State& state) {
    ScratchDir oursDir, referenceDir;
    auto store = Engine::PrefsStore::Open(oursDir.Path());
    if (!store->IsPersistent()) return state.SkipWithError("settings file not writable");
    BareUpsert bare(referenceDir.Path() / "prefs.db");
    if (!bare.Ok()) return state.SkipWithError("bare settings file not set up");
    std::int32_t ours = 0;
    int reference = 0;
    bool failed = false;
    Bench::MeasureInterleaved(
        state, [&] { store->SetInt(kProbeKey, ++ours); },
        [&] { failed = !bare.Write(kProbeKey, ++reference) || failed; });
    if (failed) state.SkipWithError("write failed");
}
BENCHMARK(PrefsSet)->Name("prefs_set");

}  // namespace
