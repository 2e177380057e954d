#include "core/level/level_loader.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "core/level/level_bounds.h"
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

using ShapeRules::kMaxNumber;
using Names = std::set<std::string, std::less<>>;

constexpr int kMaxIndex = 10000;

class LevelReader {
public:
    explicit LevelReader(const LevelContext& context)
        : m_layers(context.layers.begin(), context.layers.end()),
          m_materials(context.materials.begin(), context.materials.end()) {}

    LevelData Read(const JsonNode& root) {
        JsonObject level(root);
        LevelData data;
        data.totalMoves = level.Required("totalMoves").Int(0, kMaxIndex);
        level.Read("rigidbodyCount", data.rigidbodyCount, 0, 1000);

        JsonNode pieces = level.Required("pieces");
        if (pieces.Size() == 0) pieces.Fail("a level needs at least one piece");
        for (std::size_t i = 0; i < pieces.Size(); ++i) data.pieces.push_back(ReadPiece(pieces.Element(i), i));
        if (auto parts = level.Optional("staticParts")) {
            for (std::size_t i = 0; i < parts->Size(); ++i)
                data.staticParts.push_back(ReadStaticPart(parts->Element(i), i));
        }
        if (auto zones = level.Optional("failZones")) {
            for (std::size_t i = 0; i < zones->Size(); ++i)
                data.failZones.push_back(ReadFailZone(zones->Element(i), i));
        }

        if (auto props = level.Optional("targetProps")) data.targetProps = ReadPieceList(*props);
        if (auto targets = level.Optional("targetPositions")) {
            for (std::size_t i = 0; i < targets->Size(); ++i)
                data.targetPositions.push_back(ReadTarget(targets->Element(i)));
            if (data.targetPositions.size() < data.targetProps.size()) {
                targets->Fail(Count(data.targetPositions.size(), "entry", "entries") + " for " +
                              Count(data.targetProps.size(), "piece", "pieces") + " in targetProps");
            }
        } else if (!data.targetProps.empty()) {
            (void)level.Required("targetPositions");
        }
        level.Read("positionTolerance", data.positionTolerance, 0, kMaxNumber);
        level.Read("rotationTolerance", data.rotationTolerance, 0, kMaxNumber);
        level.Read("isToAddCheckDelay", data.isToAddCheckDelay);
        level.Read("delay", data.delay, 0, kMaxNumber);

        level.Read("timeOffset", data.timeOffset, 0, kMaxNumber);
        if (auto steps = level.Optional("solution")) {
            for (std::size_t i = 0; i < steps->Size(); ++i) {
                data.solution.push_back(ReadSolutionStep(steps->Element(i), data.timeOffset));
            }
        }
        if (auto steps = level.Optional("tutorial")) {
            for (std::size_t i = 0; i < steps->Size(); ++i)
                data.tutorial.push_back(ReadTutorialStep(steps->Element(i)));
        }
        if (auto props = level.Optional("tutorialAllProps")) data.tutorialAllProps = ReadPieceList(*props);
        data.boltSeats = MechanismReader::ReadSeats(level);
        level.Read("randomSeed", data.randomSeed, 0, 1000000000);
        level.Finish();
        m_mechanisms.CheckReferences(data);
        return data;
    }

private:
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
        object.Read("mass", body.mass, 0.001, kMaxNumber);
        object.Read("gravityScale", body.gravityScale, -kMaxNumber, kMaxNumber);
        object.Read("freezeRotation", body.freezeRotation);
        object.Read("freezePositionX", body.freezePositionX);
        object.Read("freezePositionY", body.freezePositionY);
        object.Read("linearDamping", body.linearDamping, 0, kMaxNumber);
        object.Read("angularDamping", body.angularDamping, 0, kMaxNumber);
        object.Finish();
        return body;
    }

    PieceData ReadPiece(const JsonNode& node, std::size_t i) {
        JsonObject object(node);
        PieceData piece;
        JsonNode index = object.Required("propIndex");
        piece.propIndex = index.Int(0, kMaxIndex);
        if (auto [it, fresh] = m_pieces.emplace(piece.propIndex, i); !fresh) {
            index.Fail("repeats propIndex " + std::to_string(piece.propIndex) + " of pieces[" +
                       std::to_string(it->second) + "]");
        }
        piece.name = "Piece-" + std::to_string(piece.propIndex);
        object.Read("name", piece.name);
        piece.pose = ReadPose(object, true);
        ReadLayer(object, piece.layer);
        object.Read("propId", piece.propId, 0, kMaxIndex);
        object.Read("isPropNotPartOfLevel", piece.isPropNotPartOfLevel);
        object.Read("isToCountMove", piece.isToCountMove);
        object.Read("isToCountMoveOnlyOnAwake", piece.isToCountMoveOnlyOnAwake);
        object.Read("isInSleepingState", piece.isInSleepingState);
        object.Read("isToSetDefaultLayer", piece.isToSetDefaultLayer);
        object.Read("isToAddCheckDelayOnRuntime", piece.isToAddCheckDelayOnRuntime);
        object.Read("checkDelayToAdd", piece.checkDelayToAdd, 0, kMaxNumber);
        object.Read("forceAmount", piece.forceAmount, -kMaxNumber, kMaxNumber);
        piece.activeMaterial = ReadMaterial(object, "activeMaterial");
        piece.disabledMaterial = ReadMaterial(object, "disabledMaterial");
        if (auto direction = object.Optional("forceDirection")) piece.forceDirection = direction->Vec3(kMaxNumber);
        object.Read("isToAssignTempLayer", piece.isToAssignTempLayer);
        object.Read("tempDelay", piece.tempDelay, 0, kMaxNumber);
        if (auto body = object.Optional("body")) piece.body = ReadBody(*body);
        piece.colliders = ReadColliders(object.Required("colliders"), piece.pose.scale, ColliderOwner::Piece);
        piece.bolts = m_mechanisms.ReadBolts(object);
        piece.mechanisms = m_mechanisms.ReadMechanisms(object, true);
        object.Finish();
        return piece;
    }

    StaticPartData ReadStaticPart(const JsonNode& node, std::size_t i) {
        JsonObject object(node);
        StaticPartData part;
        part.name = "StaticPart-" + std::to_string(i);
        object.Read("name", part.name);
        part.pose = ReadPose(object, true);
        ReadLayer(object, part.layer);
        part.material = ReadMaterial(object, "material");
        if (auto colliders = object.Optional("colliders")) {
            part.colliders = ReadColliders(*colliders, part.pose.scale, ColliderOwner::StaticPart);
        }
        object.Read("isPropBase", part.isPropBase);
        part.mechanisms = m_mechanisms.ReadMechanisms(object, false);
        object.Finish();
        return part;
    }

    FailZoneData ReadFailZone(const JsonNode& node, std::size_t i) const {
        JsonObject object(node);
        FailZoneData zone;
        zone.name = "FailZone-" + std::to_string(i);
        object.Read("name", zone.name);
        zone.pose = ReadPose(object, true);
        ReadLayer(object, zone.layer);
        zone.colliders = ReadColliders(object.Required("colliders"), zone.pose.scale, ColliderOwner::FailZone);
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
        for (std::size_t i = 0; i < node.Size(); ++i) indexes.push_back(ReadPieceIndex(node.Element(i)));
        return indexes;
    }

    static PositionReferenceData ReadTarget(const JsonNode& node) {
        JsonObject object(node);
        PositionReferenceData target;
        JsonNode list = object.Required("positionList");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            JsonObject entry(list.Element(i));
            target.positionList.push_back(ReadPose(entry, false));
            entry.Finish();
        }
        object.Read("isToNeglectRotation", target.isToNeglectRotation);
        object.Finish();
        return target;
    }

    AutoHintStepData ReadSolutionStep(const JsonNode& node, float timeOffset) const {
        JsonObject object(node);
        AutoHintStepData step;
        object.Read("isToInteractWithMultipleProps", step.isToInteractWithMultipleProps);
        JsonNode list = object.Required("progressList");
        if (list.Size() == 0) list.Fail("a step needs at least one piece");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            JsonObject entry(list.Element(i));
            ProgressMonitorData monitor;
            monitor.propIndex = ReadPieceIndex(entry.Required("propIndex"));
            std::optional<JsonNode> delay = entry.Optional("timeDelay");
            if (delay) monitor.timeDelay = delay->Float(0, kMaxNumber);
            // The replay pauses timeDelay - timeOffset (in whole milliseconds) before every piece
            // of a multi-piece step after the first; that pause must not be negative.
            if (step.isToInteractWithMultipleProps && i > 0 &&
                static_cast<int>(monitor.timeDelay * 1000) < static_cast<int>(timeOffset * 1000)) {
                throw JsonError{entry.KeyPath("timeDelay"),
                                FormatNumber(monitor.timeDelay) + (delay ? "" : " (the default)") +
                                    " is shorter than timeOffset " + FormatNumber(timeOffset) +
                                    ": the replay's pause before this piece would be negative"};
            }
            entry.Finish();
            step.progressList.push_back(monitor);
        }
        object.Finish();
        return step;
    }

    TutorialStepData ReadTutorialStep(const JsonNode& node) const {
        JsonObject object(node);
        TutorialStepData step;
        step.propIndex = ReadPieceIndex(object.Required("propIndex"));
        if (auto position = object.Optional("hintLocalPosition")) step.hintLocalPosition = position->Vec3(kMaxNumber);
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
        LevelData level = LevelReader(context).Read(JsonNode(*json, "$"));
        // Every shape is fine on its own; together they must still fit a phone's step.
        if (std::optional<LevelBounds::Problem> problem = LevelBounds::SizeProblem(level)) {
            error = FormatJsonError(fileName, problem->path, problem->reason);
            return std::nullopt;
        }
        level.file = std::string(fileName);
        return level;
    } catch (const JsonError& e) {
        error = FormatJsonError(fileName, e.path, e.reason);
        return std::nullopt;
    }
}

std::optional<LevelData> LoadLevelFile(const std::filesystem::path& file, const LevelContext& context,
                                       std::string& error) {
    std::string reason;
    std::optional<std::string> text = Engine::ReadFileText(file, Engine::kSettingsFileLimit, reason);
    if (!text) {
        error = FormatJsonError(file.string(), "$", reason);
        return std::nullopt;
    }
    return ParseLevel(*text, file.string(), context, error);
}

void RegisterLevelLoader(LevelContext context) {
    Engine::Resources::RegisterLoader<LevelData>(
        "Level",
        [context = std::move(context)](std::string_view path, std::string& error) -> std::shared_ptr<const LevelData> {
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
            return std::make_shared<const LevelData>(std::move(*level));
        });
}

}  // namespace Zorvik::Brikolt
