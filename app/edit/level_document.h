#pragma once
// A level file as the editor holds it: the JSON document exactly as read (every key, in the
// file's order) and the level it describes. Every edit is made to the document and then judged
// by the game's own loader, so the editor holds only what the game would load, and a refused
// edit leaves the document as it was with the loader's one-line message. Moving an object
// changes only its "position", so a saved file differs from the old one in what was edited.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/level/level_data.h"
#include "core/level/level_loader.h"
#include "engine/math.h"

namespace Zorvik::Brikolt::App {

/// What the editor lets an author pick: an object of one of the file's lists, one allowed place
/// of a piece's target, or the level itself (its own keys: the target check's delay and
/// tolerances).
enum class EditableKind { Piece, StaticPart, FailZone, Target, Level };

/// The file's list an object of `kind` lives in ("pieces", "staticParts", "failZones").
[[nodiscard]] const char* ListOf(EditableKind kind);

class LevelDocument {
public:
    using Json = nlohmann::ordered_json;

    /// The level in `file`; none with the loader's one-line message in `error`.
    [[nodiscard]] static std::optional<LevelDocument> Load(const std::filesystem::path& file,
                                                           const Zorvik::Brikolt::LevelContext& context,
                                                           std::string& error);
    /// The level in `text`, named `file` in messages.
    [[nodiscard]] static std::optional<LevelDocument> Parse(std::string_view text, const std::filesystem::path& file,
                                                            const Zorvik::Brikolt::LevelContext& context,
                                                            std::string& error);
    /// A level to be, named `file`: ground, two walls, no pieces yet and no moves.
    [[nodiscard]] static LevelDocument New(const std::filesystem::path& file,
                                           const Zorvik::Brikolt::LevelContext& context);

    [[nodiscard]] const std::filesystem::path& File() const { return m_file; }
    [[nodiscard]] const Zorvik::Brikolt::LevelData& Level() const { return m_level; }
    [[nodiscard]] const Json& Document() const { return m_json; }

    /// Makes `edit` to a copy of the document and keeps it when the loader accepts the result;
    /// otherwise nothing changes and `error` holds the loader's line.
    bool Apply(const std::function<void(Json&)>& edit, std::string& error);

    /// Puts object `index` of `kind` at `x`, `y` metres, rounded as files are (1e-4), keeping
    /// its z. False when there is no such entry.
    bool Move(EditableKind kind, int index, Engine::Vec2 position);

    /// The file's text as a save writes it: the same document always gives the same bytes.
    [[nodiscard]] std::string Text() const;

private:
    // The loader's verdict on `json`. A level may have no pieces while it is being built (the
    // loader, and so a save, still refuses that): it is judged with a stand-in piece.
    [[nodiscard]] std::optional<Zorvik::Brikolt::LevelData> Judge(const Json& json, std::string& error) const;

    std::filesystem::path m_file;
    Zorvik::Brikolt::LevelContext m_context;
    Json m_json;
    Zorvik::Brikolt::LevelData m_level;
};

}  // namespace Zorvik::Brikolt::App
