#pragma once
// Reading the special pieces of level objects, and checking the names they refer to once the
// whole level is read.

#include <string>
#include <vector>

#include "engine/json/json_reader.h"
#include "core/level/level_data.h"

namespace Zorvik::Brikolt {

class MechanismReader {
public:
    /// Reads the mechanism keys of a piece (`isPiece`) or a static part from `object`.
    [[nodiscard]] MechanismsData ReadMechanisms(Engine::Json::JsonObject& object, bool isPiece);
    /// Reads a piece's "bolts".
    [[nodiscard]] std::vector<BoltData> ReadBolts(Engine::Json::JsonObject& object) const;
    /// Reads the level's "boltSeats".
    [[nodiscard]] static std::vector<Engine::Vec3> ReadSeats(Engine::Json::JsonObject& level);
    /// Checks every name read so far against the finished level; throws JsonError.
    void CheckReferences(const LevelData& level) const;

private:
    struct Reference {
        std::string path;
        std::string name;
        enum class Need { Piece, ForceReceiver, RandomWeight, PositionConstraints } need;
    };
    [[nodiscard]] std::vector<EventCallData> ReadCalls(const Engine::Json::JsonNode& list);
    [[nodiscard]] ForceReceiverData ReadReceiver(const Engine::Json::JsonNode& node, bool isPiece);

    std::vector<Reference> m_references;
};

}  // namespace Zorvik::Brikolt
