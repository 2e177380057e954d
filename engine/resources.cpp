/*
 * Serves shared resources from one process-wide registry, with types erased to void and a
 * type_index kept beside each pointer. A load tries the cache by full path, then the loader of the
 * path's folder, and stores what that returns. Both routes compare the type_index first, because
 * the caller casts the pointer back without any check of its own.
 */
#include "engine/resources.h"

#include <map>

#include "engine/log.h"

namespace Engine {
namespace {

struct Registered {
    std::type_index type;
    std::function<std::shared_ptr<const void>(std::string_view, std::string&)> loader;
};

struct Registry {
    std::map<std::string, Registered, std::less<>> loaders;
    std::map<std::string, std::pair<std::type_index, std::shared_ptr<const void>>, std::less<>> cache;
    std::string lastError;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

// A folder registered again gets the new loader, but resources already cached keep being returned
// until the cache is cleared.
void Resources::RegisterErased(std::string folder, std::type_index type, ErasedLoader loader) {
    TheRegistry().loaders.insert_or_assign(std::move(folder), Registered{type, std::move(loader)});
}

std::shared_ptr<const void> Resources::LoadErased(std::string_view path, std::type_index type) {
    Registry& r = TheRegistry();
    auto fail = [&](std::string reason) -> std::shared_ptr<const void> {
        r.lastError = std::move(reason);
        Log::Write("Resource '" + std::string(path) + "' not loaded: " + r.lastError);
        return nullptr;
    };
    if (auto hit = r.cache.find(path); hit != r.cache.end()) {
        if (hit->second.first != type) return fail("it is not of the requested kind");
        return hit->second.second;
    }
    // Without a slash, find gives npos and the whole path is the folder: "Level" and
    // "Level/Level-3" both pick "Level".
    std::string_view folder = path.substr(0, path.find('/'));
    auto it = r.loaders.find(folder);
    if (it == r.loaders.end()) return fail("no loader for '" + std::string(folder) + "'");
    if (it->second.type != type) return fail("it is not of the requested kind");
    std::string error;
    std::shared_ptr<const void> resource = it->second.loader(path, error);
    if (!resource) return fail(error.empty() ? "no such resource" : error);
    r.cache.insert_or_assign(std::string(path), std::make_pair(type, resource));
    return resource;
}

const std::string& Resources::LastError() { return TheRegistry().lastError; }

void Resources::ClearCache() { TheRegistry().cache.clear(); }

void Resources::UnregisterAll() {
    TheRegistry().loaders.clear();
    TheRegistry().cache.clear();
}

}  // namespace Engine
