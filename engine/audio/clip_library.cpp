/*
 * Resolves a sound name to a shared clip: a cached result is returned at once, otherwise the name
 * is checked, its file loaded, and the outcome stored, null included.
 */
#include "engine/audio/clip_library.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

namespace Engine {
namespace {

// Names come from game data; only plain names, so none can reach outside the folder.
bool IsPlainName(std::string_view name) {
    // all_of is true for an empty range, hence the separate empty test; "../drop" fails at its
    // first dot.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

ClipLibrary::ClipLibrary(std::filesystem::path folder) : m_folder(std::move(folder)) {}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
    // A hit can be a null clip from an earlier failure, so that file is not tried again.
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (!IsPlainName(name)) {
        Log::Write("Audio: \"" + std::string(name) + "\" is not a sound name");
    } else {
        std::string error;
        clip = AudioClip::Load(m_folder / (std::string(name) + ".ogg"), error);
        if (!clip) Log::Write("Audio: " + error);
    }
    // The key owns its text, as the caller's view may not outlive this call.
    m_clips.emplace(std::string(name), clip);
    return clip;
}

}  // namespace Engine
