/*
 * Holds a level twice, as the JSON that edits change and as the data the game's loader makes of
 * it, and keeps the two in step. Load and Parse start from existing text and New from a built-in
 * frame. After that, changes go through Apply: it edits a copy, has Judge run the loader on it,
 * and replaces both forms only on success. A refused edit therefore leaves the document as it was.
 */
#include "app/edit/level_document.h"

#include <stdexcept>

#include "engine/json/file_text.h"
#include "engine/json/pretty_json.h"

namespace Zorvik::Brikolt::App {

using Zorvik::Brikolt::LevelContext;

namespace {

// A new level's frame: the ground across the bottom of the play area and a wall each side.
constexpr const char* kNewLevel = R"({
  "totalMoves": 0,
  "pieces": [],
  "staticParts": [
    { "name": "Ground", "position": [0, -4.3], "material": "Ground", "colliders": [{ "kind": "Box", "size": [5.4, 1] }] },
    { "name": "WallLeft", "position": [-2.55, 0.5], "material": "Wall", "colliders": [{ "kind": "Box", "size": [0.3, 8.6] }] },
    { "name": "WallRight", "position": [2.55, 0.5], "material": "Wall", "colliders": [{ "kind": "Box", "size": [0.3, 8.6] }] }
  ]
})";

// Stands in for the pieces of a level that has none yet; far outside, so it meets nothing.
constexpr const char* kStandIn = R"({ "propIndex": 10000, "position": [0, 9000], "activeMaterial": "Wall",
  "disabledMaterial": "Wall", "colliders": [{ "kind": "Box" }] })";

}  // namespace

const char* ListOf(EditableKind kind) {
    switch (kind) {
        case EditableKind::Piece: return "pieces";
        case EditableKind::StaticPart: return "staticParts";
        case EditableKind::FailZone: return "failZones";
        case EditableKind::Target: return "targetPositions";
        case EditableKind::Level: return "";
    }
    // Reached only by a value outside the cases above; a new kind needs its own case or it will be
    // taken for a piece.
    return "pieces";
}

std::optional<LevelDocument> LevelDocument::Load(const std::filesystem::path& file, const LevelContext& context,
                                                 std::string& error) {
    std::string reason;
    auto text = Engine::ReadFileText(file, Engine::kSettingsFileLimit, reason);
    if (!text) {
        // The file's path is put before the reason, since the reader is not asked to name it.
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
    document.m_context = context;
    // Kept beside the parsed level because edits and Text work on the JSON, not on the loader's
    // data. This parse reports failure as a discarded value instead of throwing.
    document.m_json = Json::parse(text, nullptr, false);
    if (document.m_json.is_discarded()) {
        error = file.string() + ": is not JSON";
        return std::nullopt;
    }
    document.m_level = std::move(*level);
    return document;
}

LevelDocument LevelDocument::New(const std::filesystem::path& file, const LevelContext& context) {
    LevelDocument document;
    document.m_file = file;
    document.m_context = context;
    document.m_json = Json::parse(kNewLevel);
    std::string error;
    if (auto level = document.Judge(document.m_json, error)) document.m_level = std::move(*level);
    return document;
}

std::optional<Zorvik::Brikolt::LevelData> LevelDocument::Judge(const Json& json, std::string& error) const {
    const auto pieces = json.find("pieces");
    if (pieces == json.end() || !pieces->is_array() || !pieces->empty()) {
        return Zorvik::Brikolt::ParseLevel(Engine::PrettyJson(json), m_file.string(), m_context, error);
    }
    Json probe = json;
    probe["pieces"].push_back(Json::parse(kStandIn));
    auto level = Zorvik::Brikolt::ParseLevel(Engine::PrettyJson(probe), m_file.string(), m_context, error);
    if (level) level->pieces.clear();
    return level;
}

// On false, `error` says why and neither form has changed. JSON exceptions, such as a missing key
// or index, get a general message; an edit that wants its own words shown throws invalid_argument.
// Other exceptions pass through to the caller.
bool LevelDocument::Apply(const std::function<void(Json&)>& edit, std::string& error) {
    Json changed = m_json;
    try {
        edit(changed);
    } catch (const nlohmann::json::exception&) {
        error = m_file.filename().string() + ": that edit does not fit the file";
        return false;
    } catch (const std::invalid_argument& why) {
        error = why.what();
        return false;
    }
    auto level = Judge(changed, error);
    if (!level) return false;
    // Both are replaced together after the last step that can refuse, so m_level describes the
    // JSON that was accepted.
    m_json = std::move(changed);
    m_level = std::move(*level);
    return true;
}

bool LevelDocument::Move(EditableKind kind, int index, Engine::Vec2 position) {
    if (kind == EditableKind::Target || kind == EditableKind::Level) return false;  // nothing to move
    auto found = m_json.find(ListOf(kind));
    // The range is checked here because `[]` inside the edit does not check it.
    if (found == m_json.end() || index < 0 || static_cast<std::size_t>(index) >= found->size()) return false;
    // The reason for a refusal is dropped; callers learn only that the object did not move.
    std::string error;
    return Apply(
        [&](Json& json) {
            Json& place = json[ListOf(kind)][static_cast<std::size_t>(index)]["position"];
            place[0] = Engine::JsonNumber(position.x);
            place[1] = Engine::JsonNumber(position.y);
        },
        error);
}

std::string LevelDocument::Text() const { return Engine::PrettyJson(m_json); }

}  // namespace Zorvik::Brikolt::App
