#pragma once
// Reading level files (levels/Level-N.json) into LevelData, and the "Level" resource folder.
// A bad file gives one line, "<file>: <JSON path>: <reason>", and no level; nothing here throws
// or aborts on bad input.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/level/level_data.h"

namespace Zorvik::Brikolt {

/// The names a level may refer to, from the project's settings.
struct LevelContext {
    std::vector<std::string> layers;     ///< Physics layer names.
    std::vector<std::string> materials;  ///< Material names.
};

/// Parses one level file's text; `fileName` is only used in messages and LevelData::file.
/// Returns none and fills `error` with one line when the text is not a valid level.
[[nodiscard]] std::optional<LevelData> ParseLevel(std::string_view jsonText, std::string_view fileName,
                                                  const LevelContext& context, std::string& error);

/// Reads and parses `file`, with the same one-line error (also when it cannot be read).
[[nodiscard]] std::optional<LevelData> LoadLevelFile(const std::filesystem::path& file, const LevelContext& context,
                                                     std::string& error);

/// Makes Engine::Resources answer "Level/<name>" with the LevelData of levels/<name>.json in the
/// assets folder; a failed load's error is the file's one line.
void RegisterLevelLoader(LevelContext context);

}  // namespace Zorvik::Brikolt
