#include "engine/ui/detail/font_finder.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <mutex>

namespace Engine::detail {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// Loading fontconfig's configuration reads every font folder's cache: done once, not per pattern.
FcConfig* Config() {
    static const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    return config.get();
}

std::string Match(const std::string& pattern) {
    FcConfig* config = Config();
    if (!config) return {};
    std::string file;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (wanted) {
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(config, wanted, &result);
        FcChar8* family = nullptr;
        FcChar8* wantedFamily = nullptr;
        FcChar8* path = nullptr;
        // fontconfig always offers something; a stand-in of another family would change the look.
        if (found && FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(wanted, FC_FAMILY, 0, &wantedFamily) == FcResultMatch &&
            FcStrCmpIgnoreCase(family, wantedFamily) == 0 &&
            FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
        }
        if (found) FcPatternDestroy(found);
        FcPatternDestroy(wanted);
    }
    return file;
}

}  // namespace

std::string FindFontFile(std::string_view pattern) {
    // A prefetch on another thread may be looking; a caller waits for it rather than look twice.
    static std::mutex guard;
    static std::map<std::string, std::string, std::less<>> cache;
    const std::lock_guard lock(guard);
    auto it = cache.find(pattern);
    if (it == cache.end()) {
        std::string key(pattern);
        it = cache.emplace(key, Match(key)).first;
    }
    return it->second;
}

}  // namespace Engine::detail
