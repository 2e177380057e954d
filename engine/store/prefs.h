#pragma once
// The game's one settings store, reachable from anywhere without passing it around.
// With none opened, the first use makes an in-memory one, so early code and tests just work.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/store/prefs_store.h"

namespace Engine::Prefs {

/// Replaces the process's store with PrefsStore::Open(dataDir).
void Open(const std::filesystem::path& dataDir);

/// Replaces the process's store with `store`; null drops it (the next use makes an in-memory one).
void Use(std::unique_ptr<PrefsStore> store);

/// The process's store, made in memory on first use when none was opened.
[[nodiscard]] PrefsStore& Store();

/// Store().GetInt(key, defaultValue).
[[nodiscard]] inline std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
}

/// Store().SetInt(key, value).
inline void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

/// Store().SetInts(values): all of them in one transaction.
inline void SetInts(std::initializer_list<std::pair<std::string_view, std::int32_t>> values) {
    Store().SetInts(values);
}

/// Keeps every change made while it lives for one transaction at its end (see BeginBatch).
class Together {
public:
    Together() { Store().BeginBatch(); }
    ~Together() { Store().EndBatch(); }
    Together(const Together&) = delete;
    Together& operator=(const Together&) = delete;
};

/// Store().HasKey(key).
[[nodiscard]] inline bool HasKey(std::string_view key) { return Store().HasKey(key); }

}  // namespace Engine::Prefs
