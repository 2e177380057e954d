#pragma once
// The game's sounds by name: "drop" is <folder>/drop.ogg. Each file is read once and shared.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_dir.h"

namespace Engine {

class ClipLibrary {
public:
    /// A library over `folder` (the synthesised sounds by default); nothing is read yet.
    explicit ClipLibrary(std::filesystem::path folder = AudioDir());

    /// The clip `name`, read on first use. None, with one log line the first time, when the
    /// name is not a plain file name (letters, digits, '_' and '-') or its file cannot be read.
    [[nodiscard]] std::shared_ptr<const AudioClip> Get(std::string_view name);
    [[nodiscard]] const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    // Failures are kept as none, so a missing file is reported once, not at every play.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_clips;
};

}  // namespace Engine
