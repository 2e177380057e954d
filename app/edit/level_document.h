#pragma once
// A level file as the editor holds it: the JSON document exactly as read (every key, in the
// file's order) and the level it describes. Moving a piece or a static part changes only its
// "position", so a saved file differs from the old one in what was moved and nothing else.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/level/level_data.h"
#include "core/level/level_loader.h"
#include "engine/math.h"

namespace Zorvik::Brikolt::App {

/// What the editor lets an author move.
enum class EditableKind { Piece, StaticPart };

class LevelDocument {
public:
    /// The level in `file`; none with the loader's one-line message in `error`.
    [[nodiscard]] static std::optional<LevelDocument> Load(const std::filesystem::path& file,
                                                           const Zorvik::Brikolt::LevelContext& context,
                                                           std::string& error);
    /// The level in `text`, named `file` in messages.
    [[nodiscard]] static std::optional<LevelDocument> Parse(std::string_view text, const std::filesystem::path& file,
                                                            const Zorvik::Brikolt::LevelContext& context,
                                                            std::string& error);

    [[nodiscard]] const std::filesystem::path& File() const { return m_file; }
    [[nodiscard]] const Zorvik::Brikolt::LevelData& Level() const { return m_level; }

    /// Puts piece or static part `index` (its place in "pieces" or "staticParts") at `x`, `y`
    /// metres, rounded as files are (1e-4), keeping its z. False when there is no such entry.
    bool Move(EditableKind kind, int index, Engine::Vec2 position);

    /// The file's text as a save writes it: the same document always gives the same bytes.
    [[nodiscard]] std::string Text() const;

private:
    std::filesystem::path m_file;
    nlohmann::ordered_json m_json;
    Zorvik::Brikolt::LevelData m_level;
};

}  // namespace Zorvik::Brikolt::App
