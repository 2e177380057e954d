#pragma once
// The level builder's share for special pieces: bolts and their tray, force and motion
// components, and the authored events bound by object name.

#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Zorvik::Brikolt {

struct LevelData;
struct MechanismsData;
struct PieceData;

/// Adds the force and motion components `data` asks for to `object`.
void AddMechanisms(Engine::GameObject& object, const MechanismsData& data);
/// One "Bolt" child of the piece per authored bolt, its screw graphic a "Screw" child of that.
void AddBolts(Engine::Runtime& runtime, Engine::GameObject& piece, const PieceData& data);
/// The tray "BoltPlace" under `root`, one "Seat <i>" child per seat; none without bolts or seats.
void BuildBoltPlace(Engine::Runtime& runtime, Engine::ObjectRef root, const LevelData& level);
/// Wires the receivers' authored events and bodies to the objects they name. `pieces` and
/// `parts` are the built objects, in the level's order.
void BindMechanisms(const LevelData& level, const std::vector<Engine::ObjectRef>& pieces,
                    const std::vector<Engine::ObjectRef>& parts);

}  // namespace Zorvik::Brikolt
