/*
 * Keeps a level in two forms, the ordered JSON that is saved and the parsed LevelData that is
 * shown and proven. Load reads the text and hands it to Parse, which fills both from the same
 * input. Move then changes both together, so they go on describing the same level.
 */
#include "app/edit/level_document.h"

#include "engine/json/file_text.h"
#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::App {

using Zorvik::Brikolt::LevelContext;

std::optional<LevelDocument> LevelDocument::Load(const std::filesystem::path& file, const LevelContext& context,
                                                 std::string& error) {
    std::string reason;
    auto text = Engine::ReadFileText(file, Engine::kSettingsFileLimit, reason);
    if (!text) {
        error = file.string() + ": " + reason;
        return std::nullopt;
    }
    return Parse(*text, file, context, error);
}

std::optional<LevelDocument> LevelDocument::Parse(std::string_view text, const std::filesystem::path& file,
                                                  const LevelContext& context, std::string& error) {
    // The game's own loader judges the file first, so the editor opens only what the game plays.
    auto level = Zorvik::Brikolt::ParseLevel(text, file.string(), context, error);
    if (!level) return std::nullopt;
    LevelDocument document;
    document.m_file = file;
    // With no callback and exceptions turned off, a failed parse yields a discarded value, which
    // is tested next.
    document.m_json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.m_json.is_discarded()) {
        error = file.string() + ": is not JSON";
        return std::nullopt;
    }
    document.m_level = std::move(*level);
    return document;
}

bool LevelDocument::Move(EditableKind kind, int index, Engine::Vec2 position) {
    const char* list = kind == EditableKind::Piece ? "pieces" : "staticParts";
    auto found = m_json.find(list);
    // The index is checked before anything is touched, so a refused move leaves the document as it
    // was.
    if (found == m_json.end() || index < 0 || static_cast<std::size_t>(index) >= found->size()) return false;
    nlohmann::ordered_json& entry = (*found)[static_cast<std::size_t>(index)];
    nlohmann::ordered_json& place = entry["position"];
    const nlohmann::ordered_json x = Engine::JsonNumber(position.x);
    const nlohmann::ordered_json y = Engine::JsonNumber(position.y);
    place[0] = x;
    place[1] = y;
    Engine::Vec3& pose = kind == EditableKind::Piece
                             ? m_level.pieces[static_cast<std::size_t>(index)].pose.position
                             : m_level.staticParts[static_cast<std::size_t>(index)].pose.position;
    // Read back from the rounded JSON number and not from `position`: 0.12345678 becomes 0.1235 in
    // both forms, so the level the prover gets agrees with the text to be written.
    pose.x = x.get<float>();
    pose.y = y.get<float>();
    return true;
}

std::string LevelDocument::Text() const { return Engine::PrettyJson(m_json); }

}  // namespace Zorvik::Brikolt::App
