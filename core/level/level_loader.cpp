/*
 * Turns a level file into a LevelData record or one error message. The registered loader maps a
 * resource path to a file, LoadLevelFile reads its text, and ParseLevel parses it and runs a
 * LevelReader over it. The reader walks the LevelKeys tables, which fill plain fields themselves
 * and call back here for lists, names and nested objects. Pieces are read first, so that later
 * lists can be checked against their indexes. A JsonError thrown on the way ends the reading and
 * becomes the message in ParseLevel, so no half-read level is returned.
 */
#include "core/level/level_loader.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "core/level/level_bounds.h"
#include "core/level/level_keys.h"
#include "core/level/mechanism_reader.h"
#include "engine/json/file_text.h"
#include "engine/json/json_reader.h"
#include "core/level/object_reader.h"
#include "core/level/shape_rules.h"
#include "engine/assets.h"
#include "engine/resources.h"

namespace Zorvik::Brikolt {

using namespace Engine::Json;

namespace {

using Names = std::set<std::string, std::less<>>;

constexpr int kMaxIndex = 10000;

// Reads one level per instance: m_pieces is never cleared, so a second Read would report the first
// level's indexes as repeats. ReadPiece fills that map, and ReadPieceIndex relies on it being
// complete.
class LevelReader {
public:
    explicit LevelReader(const LevelContext& context)
        : m_layers(context.layers.begin(), context.layers.end()),
          m_materials(context.materials.begin(), context.materials.end()) {}

    LevelData Read(const JsonNode& root) {
        JsonObject level(root);
        LevelData data;
        LevelKeys::Read(level, LevelKeys::TopLevel(), data, [&](const LevelKeys::Key<LevelData>& key) {
            ReadTopList(level, key.name, data);
        });
        level.Finish();
        // A mechanism may name a piece or static part that stands later in the file, so references
        // are checked only when both lists are complete.
        m_mechanisms.CheckReferences(data);
        return data;
    }

private:
    // The top level's lists, in the key table's order (pieces before the lists that name them).
    void ReadTopList(JsonObject& level, std::string_view key, LevelData& data) {
        // Each hand key of the TopLevel table needs a branch here. One without a branch falls
        // through to the end and is not read, with no error from this method.
        if (key == "boltSeats") {
            data.boltSeats = MechanismReader::ReadSeats(level);
        } else if (key == "pieces") {
            JsonNode pieces = level.Required(key);
            if (pieces.Size() == 0) pieces.Fail("a level needs at least one piece");
            for (std::size_t i = 0; i < pieces.Size(); ++i) data.pieces.push_back(ReadPiece(pieces.Element(i), i));
        } else if (key == "staticParts") {
            ReadList(level, key, data.staticParts, [this](const JsonNode& n, std::size_t i) { return ReadStaticPart(n, i); });
        } else if (key == "failZones") {
            ReadList(level, key, data.failZones, [this](const JsonNode& n, std::size_t i) { return ReadFailZone(n, i); });
        } else if (key == "targetProps") {
            if (auto props = level.Optional(key)) data.targetProps = ReadPieceList(*props);
        } else if (key == "targetPositions") {
            ReadTargets(level, data);
        } else if (key == "solution") {
            // timeOffset is a plain key that the table lists before solution, so data already
            // holds the file's value here. Listed after it, the steps would be checked against the
            // default.
            ReadList(level, key, data.solution,
                     [&](const JsonNode& n, std::size_t) { return ReadSolutionStep(n, data.timeOffset); });
        } else if (key == "tutorial") {
            ReadList(level, key, data.tutorial, [this](const JsonNode& n, std::size_t) { return ReadTutorialStep(n); });
        } else if (key == "tutorialAllProps") {
            if (auto props = level.Optional(key)) data.tutorialAllProps = ReadPieceList(*props);
        }
    }

    template <class T, class Each>
    static void ReadList(JsonObject& object, std::string_view key, std::vector<T>& out, Each each) {
        // A missing key leaves the list empty. The index goes to the reader because static parts
        // and fail zones build their default names from it.
        if (auto list = object.Optional(key)) {
            for (std::size_t i = 0; i < list->Size(); ++i) out.push_back(each(list->Element(i), i));
        }
    }

    static void ReadTargets(JsonObject& level, LevelData& data) {
        // Relies on targetProps having been read. If targetPositions is missing while there are
        // pieces to place, the Required call at the end is made only for the error it raises; with
        // no such pieces, the key may be left out.
        if (auto targets = level.Optional("targetPositions")) {
            for (std::size_t i = 0; i < targets->Size(); ++i)
                data.targetPositions.push_back(ReadTarget(targets->Element(i)));
            // Extra targets are accepted and too few are not: one target for two pieces gives "1
            // entry for 2 pieces in targetProps".
            if (data.targetPositions.size() < data.targetProps.size()) {
                targets->Fail(Count(data.targetPositions.size(), "entry", "entries") + " for " +
                              Count(data.targetProps.size(), "piece", "pieces") + " in targetProps");
            }
        } else if (!data.targetProps.empty()) {
            (void)level.Required("targetPositions");
        }
    }

    static std::string Count(std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    }

    static std::string UnknownName(const char* what, const std::string& name, const Names& known) {
        std::string reason = std::string("unknown ") + what + " " + ShortJson(name);
        if (std::string closest = ClosestName(name, known); !closest.empty())
            reason += " (did you mean " + ShortJson(closest) + "?)";
        return reason;
    }

    void ReadLayer(JsonObject& object, std::string& layer) const {
        // Without the key, the layer keeps the value the record was created with. ReadMaterial
        // differs: it has no default to keep, so its key is required.
        if (auto node = object.Optional("layer")) {
            layer = node->String();
            if (!m_layers.contains(layer)) node->Fail(UnknownName("layer", layer, m_layers));
        }
    }

    std::string ReadMaterial(JsonObject& object, std::string_view key) const {
        JsonNode node = object.Required(key);
        std::string material = node.String();
        if (!m_materials.contains(material)) node.Fail(UnknownName("material", material, m_materials));
        return material;
    }

    static Engine::BodyDef ReadBody(const JsonNode& node) {
        JsonObject object(node);
        Engine::BodyDef body = Engine::DefaultBodyDef();
        // Sleeping decides a piece's body: kinematic while asleep, dynamic once awake.
        if (auto kind = object.Optional("kind"))
            kind->Fail("cannot be set on a piece (asleep it is kinematic, awake dynamic)");
        LevelKeys::Read(object, LevelKeys::Body(), body);
        object.Finish();
        return body;
    }

    PieceData ReadPiece(const JsonNode& node, std::size_t i) {
        JsonObject object(node);
        PieceData piece;
        // Read ahead of the table because the repeat check and the default name both need it. The
        // table's callback below therefore has no branch for propIndex.
        JsonNode index = object.Required("propIndex");
        piece.propIndex = index.Int(0, kMaxIndex);
        // emplace does not replace an existing entry, so on a repeat the iterator points at the
        // earlier piece. If pieces[0] and pieces[3] both have propIndex 5, the error is put on the
        // later one and reads "repeats propIndex 5 of pieces[0]".
        if (auto [it, fresh] = m_pieces.emplace(piece.propIndex, i); !fresh) {
            index.Fail("repeats propIndex " + std::to_string(piece.propIndex) + " of pieces[" +
                       std::to_string(it->second) + "]");
        }
        // Set before the table is read, so that a name key in the file overwrites it and a missing
        // one leaves it.
        piece.name = "Piece-" + std::to_string(piece.propIndex);
        LevelKeys::Read(object, LevelKeys::Piece(), piece, [&](const LevelKeys::Key<PieceData>& key) {
            if (key.name == "position") {
                // The pose has to be set before the colliders branch runs, because that branch
                // passes on its scale. The table's key order sees to this.
                piece.pose = ReadPose(object, true);
            } else if (key.name == "layer") {
                ReadLayer(object, piece.layer);
            } else if (key.name == "activeMaterial") {
                piece.activeMaterial = ReadMaterial(object, key.name);
            } else if (key.name == "disabledMaterial") {
                piece.disabledMaterial = ReadMaterial(object, key.name);
            } else if (key.name == "body") {
                if (auto body = object.Optional(key.name)) piece.body = ReadBody(*body);
            } else if (key.name == "colliders") {
                piece.colliders = ReadColliders(object.Required(key.name), piece.pose.scale, ColliderOwner::Piece);
            } else if (key.name == "bolts") {
                piece.bolts = m_mechanisms.ReadBolts(object);
            } else if (key.name == "mechanism keys") {
                piece.mechanisms = m_mechanisms.ReadMechanisms(object, true);
            }
        });
        object.Finish();
        return piece;
    }

    StaticPartData ReadStaticPart(const JsonNode& node, std::size_t i) {
        JsonObject object(node);
        StaticPartData part;
        part.name = "StaticPart-" + std::to_string(i);
        LevelKeys::Read(object, LevelKeys::StaticPart(), part, [&](const LevelKeys::Key<StaticPartData>& key) {
            if (key.name == "position") {
                part.pose = ReadPose(object, true);
            } else if (key.name == "layer") {
                ReadLayer(object, part.layer);
            } else if (key.name == "material") {
                part.material = ReadMaterial(object, key.name);
            } else if (key.name == "colliders") {
                if (auto colliders = object.Optional(key.name))
                    part.colliders = ReadColliders(*colliders, part.pose.scale, ColliderOwner::StaticPart);
            } else if (key.name == "mechanism keys") {
                part.mechanisms = m_mechanisms.ReadMechanisms(object, false);
            }
        });
        object.Finish();
        return part;
    }

    FailZoneData ReadFailZone(const JsonNode& node, std::size_t i) const {
        JsonObject object(node);
        FailZoneData zone;
        zone.name = "FailZone-" + std::to_string(i);
        LevelKeys::Read(object, LevelKeys::FailZone(), zone, [&](const LevelKeys::Key<FailZoneData>& key) {
            if (key.name == "position") {
                zone.pose = ReadPose(object, true);
            } else if (key.name == "layer") {
                ReadLayer(object, zone.layer);
            } else if (key.name == "colliders") {
                zone.colliders = ReadColliders(object.Required(key.name), zone.pose.scale, ColliderOwner::FailZone);
            }
        });
        object.Finish();
        return zone;
    }

    int ReadPieceIndex(const JsonNode& node) const {
        int index = node.Int(0, kMaxIndex);
        if (!m_pieces.contains(index)) node.Fail("no piece has propIndex " + std::to_string(index));
        return index;
    }

    std::vector<int> ReadPieceList(const JsonNode& node) const {
        std::vector<int> indexes;
        // Order and duplicates are kept as written. The order matters for targetProps, since
        // targetPositions is matched to it entry by entry.
        for (std::size_t i = 0; i < node.Size(); ++i) indexes.push_back(ReadPieceIndex(node.Element(i)));
        return indexes;
    }

    static PositionReferenceData ReadTarget(const JsonNode& node) {
        JsonObject object(node);
        PositionReferenceData target;
        LevelKeys::Read(object, LevelKeys::Target(), target, [&](const LevelKeys::Key<PositionReferenceData>&) {
            JsonNode list = object.Required("positionList");
            for (std::size_t i = 0; i < list.Size(); ++i) {
                JsonObject entry(list.Element(i));
                // Targets pass false where pieces, static parts and fail zones pass true; a target
                // entry takes only position and rotation.
                target.positionList.push_back(ReadPose(entry, false));
                entry.Finish();
            }
        });
        object.Finish();
        return target;
    }

    AutoHintStepData ReadSolutionStep(const JsonNode& node, float timeOffset) const {
        JsonObject object(node);
        AutoHintStepData step;
        const auto& keys = LevelKeys::SolutionStep();
        // The list's checks depend on the flag, so it is read first.
        LevelKeys::ReadKey(object, keys.Find("isToInteractWithMultipleProps"), step);
        // This pass meets the flag once more in the table and reads the same value into the step
        // again.
        LevelKeys::Read(object, keys, step, [&](const LevelKeys::Key<AutoHintStepData>&) {
            JsonNode list = object.Required("progressList");
            if (list.Size() == 0) list.Fail("a step needs at least one piece");
            for (std::size_t i = 0; i < list.Size(); ++i)
                step.progressList.push_back(ReadProgress(list.Element(i), step.isToInteractWithMultipleProps && i > 0, timeOffset));
        });
        object.Finish();
        return step;
    }

    ProgressMonitorData ReadProgress(const JsonNode& node, bool paused, float timeOffset) const {
        JsonObject entry(node);
        ProgressMonitorData monitor;
        LevelKeys::Read(entry, LevelKeys::Progress(), monitor, [&](const LevelKeys::Key<ProgressMonitorData>&) {
            monitor.propIndex = ReadPieceIndex(entry.Required("propIndex"));
        });
        // The replay pauses timeDelay - timeOffset (in whole milliseconds) before every piece
        // of a multi-piece step after the first; that pause must not be negative.
        if (paused && static_cast<int>(monitor.timeDelay * 1000) < static_cast<int>(timeOffset * 1000)) {
            // With timeOffset 0.3, a timeDelay of 0.1 compares 100 with 300 and is refused. The
            // comparison drops fractions of a millisecond, so 0.2004 against 0.2009 is 200 against
            // 200 and passes. The error is thrown directly, with a path from KeyPath, because
            // timeDelay may be absent and then has no node to report on; the message in that case
            // says that the value is the default.
            throw JsonError{entry.KeyPath("timeDelay"),
                            FormatNumber(monitor.timeDelay) + (entry.Optional("timeDelay") ? "" : " (the default)") +
                                " is shorter than timeOffset " + FormatNumber(timeOffset) +
                                ": the replay's pause before this piece would be negative"};
        }
        entry.Finish();
        return monitor;
    }

    TutorialStepData ReadTutorialStep(const JsonNode& node) const {
        JsonObject object(node);
        TutorialStepData step;
        LevelKeys::Read(object, LevelKeys::TutorialStep(), step, [&](const LevelKeys::Key<TutorialStepData>&) {
            step.propIndex = ReadPieceIndex(object.Required("propIndex"));
        });
        object.Finish();
        return step;
    }

    Names m_layers;
    Names m_materials;
    std::map<int, std::size_t> m_pieces;  // propIndex -> position in the pieces list
    MechanismReader m_mechanisms;
};

}  // namespace

std::optional<LevelData> ParseLevel(std::string_view jsonText, std::string_view fileName, const LevelContext& context,
                                    std::string& error) {
    std::optional<nlohmann::json> json = ParseStrictJson(jsonText, fileName, error);
    if (!json) return std::nullopt;
    try {
        // A fresh LevelReader for each call gives each level an empty piece map.
        LevelData level = LevelReader(context).Read(JsonNode(*json, "$"));
        // Every shape is fine on its own; together they must still fit a phone's step.
        if (std::optional<LevelBounds::Problem> problem = LevelBounds::SizeProblem(level)) {
            error = FormatJsonError(fileName, problem->path, problem->reason);
            return std::nullopt;
        }
        level.file = std::string(fileName);
        return level;
    } catch (const JsonError& e) {
        // Only JsonError becomes a message. Other exceptions, such as the std::logic_error from
        // Find when a table lacks a key, pass on to the caller.
        error = FormatJsonError(fileName, e.path, e.reason);
        return std::nullopt;
    }
}

std::optional<LevelData> LoadLevelFile(const std::filesystem::path& file, const LevelContext& context,
                                       std::string& error) {
    std::string reason;
    std::optional<std::string> text = Engine::ReadFileText(file, Engine::kSettingsFileLimit, reason);
    if (!text) {
        // The file could not be read, so there is no node to blame and the error is put on the
        // root path.
        error = FormatJsonError(file.string(), "$", reason);
        return std::nullopt;
    }
    return ParseLevel(*text, file.string(), context, error);
}

void RegisterLevelLoader(LevelContext context) {
    // The context is moved into the lambda, so the names stay available for as long as the loader
    // is registered and serve each later load.
    Engine::Resources::RegisterLoader<LevelData>(
        "Level",
        [context = std::move(context)](std::string_view path, std::string& error) -> std::shared_ptr<const LevelData> {
            // For "Level/Intro" the name is "Intro", which loads levels/Intro.json. Without a
            // slash the name is empty and is refused below. Only the first slash splits the path,
            // so "Level/a/b" leaves "a/b", which is refused for its slash.
            std::size_t slash = path.find('/');
            std::string_view name = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            // Only plain names: a resource path must not reach outside levels/.
            if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string_view::npos) {
                error = "'" + std::string(path) + "' names no level file (expected Level/<name>)";
                return nullptr;
            }
            std::optional<LevelData> level =
                LoadLevelFile(Engine::AssetPath("levels/" + std::string(name) + ".json"), context, error);
            if (!level) return nullptr;
            // The record is moved, not copied, and handed out as const, so those who share the
            // pointer cannot change the level through it.
            return std::make_shared<const LevelData>(std::move(*level));
        });
}

}  // namespace Zorvik::Brikolt
