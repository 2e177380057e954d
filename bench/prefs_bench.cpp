// Stored settings against the plain tools they are built from: reads against a bare
// unordered_map, durable writes against a bare prepared SQLite upsert.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/store/prefs_store.h"
#include "engine/store/sqlite_handle.h"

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

void PrefsGetOurs(benchmark::State& state) {
    auto store = Engine::PrefsStore::InMemory();
    int value = 0;
    for (const std::string& key : SettingKeys()) store->SetInt(key, ++value);
    const std::string key = kProbeKey;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(store->GetInt(key));
    }
}

void PrefsGetReference(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    int value = 0;
    for (const std::string& key : SettingKeys()) map.emplace(key, ++value);
    const std::string key = kProbeKey;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        const auto it = map.find(key);
        benchmark::DoNotOptimize(it == map.end() ? 0 : it->second);
    }
}

void PrefsSetOurs(benchmark::State& state) {
    ScratchDir dir;
    auto store = Engine::PrefsStore::Open(dir.Path());
    if (!store->IsPersistent()) return state.SkipWithError("settings file not writable");
    std::int32_t value = 0;
    for (auto _ : state) store->SetInt(kProbeKey, ++value);
}

void PrefsSetReference(benchmark::State& state) {
    ScratchDir dir;
    sqlite3* raw = nullptr;
    sqlite3_open((dir.Path() / "prefs.db").c_str(), &raw);
    Engine::SqliteDb db(raw);
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
    if (sqlite3_exec(raw, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return state.SkipWithError("setup failed");
    sqlite3_stmt* rawUpsert = nullptr;
    sqlite3_prepare_v2(
        raw, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", -1,
        &rawUpsert, nullptr);
    Engine::SqliteStatement upsert(rawUpsert);
    if (!upsert) return state.SkipWithError("prepare failed");
    int value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(rawUpsert, 1, kProbeKey.data(), static_cast<int>(kProbeKey.size()), SQLITE_STATIC);
        sqlite3_bind_int(rawUpsert, 2, ++value);
        if (sqlite3_step(rawUpsert) != SQLITE_DONE) return state.SkipWithError("write failed");
        sqlite3_reset(rawUpsert);
    }
}

BENCHMARK(PrefsGetOurs)->Name("prefs_get/ours");
BENCHMARK(PrefsGetReference)->Name("prefs_get/reference");
BENCHMARK(PrefsSetOurs)->Name("prefs_set/ours");
BENCHMARK(PrefsSetReference)->Name("prefs_set/reference");

}  // namespace
