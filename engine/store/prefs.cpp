/*
 * Keeps the process's one PrefsStore in a function-local static that Open and Use replace and
 * Store fills on demand; the read-only flag counts only at the moment of Open.
 */
#include "engine/store/prefs.h"

#include <utility>

#include "engine/store/data_dir.h"

namespace Engine::Prefs {
namespace {

std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

void Open(const std::filesystem::path& dataDir) {
    Current() = IsDataDirReadOnly() ? PrefsStore::OpenReadOnly(dataDir) : PrefsStore::Open(dataDir);
}

void Use(std::unique_ptr<PrefsStore> store) { Current() = std::move(store); }

PrefsStore& Store() {
    std::unique_ptr<PrefsStore>& store = Current();
    if (!store) store = PrefsStore::InMemory();
    return *store;
}

}  // namespace Engine::Prefs
