#pragma once
// The parts every level is made of: the room (floor with pits, side walls), cups, ramps and
// the pieces themselves, in the units and materials of the level files.

#include <string>
#include <vector>

#include "core/level/level_data.h"
#include "engine/math.h"

namespace Zorvik::Brikolt::LevelGen {

namespace Level = Zorvik::Brikolt;
using Engine::Vec2;

/// The camera's view: x in ±kViewHalfWidth, y in ±kViewHalfHeight.
inline constexpr float kViewHalfWidth = 2.7f;
inline constexpr float kViewHalfHeight = 4.8f;
/// The floor's top, where most pieces end up.
inline constexpr float kFloorTop = -3.8f;
/// The side walls' inner faces sit at ±kWallInner.
inline constexpr float kWallInner = 2.4f;
/// How thick a shelf is under its top.
inline constexpr float kShelfThickness = 0.3f;
/// How deep a pit's fail zone starts below the floor.
inline constexpr float kPitDepth = 0.55f;

/// The five piece colours of settings/materials.json.
enum class Colour { Coral, Sky, Mint, Sun, Grape };
/// The colours in turn, so neighbouring pieces differ.
[[nodiscard]] Colour ColourAt(int i);

/// A sleeping box piece.
[[nodiscard]] Level::PieceData Crate(int propIndex, std::string name, Vec2 centre, Vec2 size, Colour colour);
/// A sleeping round piece.
[[nodiscard]] Level::PieceData Ball(int propIndex, std::string name, Vec2 centre, float radius, Colour colour);
/// A sleeping convex piece with these corners around its position (counter-clockwise).
[[nodiscard]] Level::PieceData Shape(int propIndex, std::string name, Vec2 centre, std::vector<Vec2> corners,
                                     Colour colour);
/// A sleeping piece of `sides` (5..8) corners around a circle of `radius`, flat side down.
[[nodiscard]] Level::PieceData Gem(int propIndex, std::string name, Vec2 centre, float radius, int sides,
                                   Colour colour);
/// Screws the sleeping piece in place with `count` bolts along its top.
void AddBolts(Level::PieceData& piece, int count);
/// Starts the piece awake and simulated instead of hanging.
void Wake(Level::PieceData& piece);
/// A tap on the awake piece throws it along `direction` (metres per second off its carrier),
/// passing through the other pieces while it leaves.
void Throw(Level::PieceData& piece, Engine::Vec3 direction);

/// One solid floor block from x0 to x1 with its top at `top`.
struct FloorBlock {
    float x0 = 0;
    float x1 = 0;
    float top = kFloorTop;
};

/// The room: floor blocks (the gaps between them are pits with a fail zone at the bottom,
/// unless `safeGaps`) and the two side walls.
void AddRoom(Level::LevelData& level, const std::vector<FloorBlock>& floor, bool safeGaps = false);
/// A static box with no grip, for walls a rolling ball hits: it stops there instead of
/// climbing the wall on its own spin.
[[nodiscard]] Level::StaticPartData Stop(std::string name, Vec2 centre, Vec2 size);
/// A static box, centre and size in world units.
[[nodiscard]] Level::StaticPartData Block(std::string name, Vec2 centre, Vec2 size, std::string material = "Wall");
/// A static convex polygon given by its world corners (counter-clockwise).
[[nodiscard]] Level::StaticPartData Slab(std::string name, std::vector<Vec2> corners, std::string material = "Wall");
/// A U-shaped static cup standing on `floorY`: inner width and wall height, centred on x.
[[nodiscard]] Level::StaticPartData Cup(std::string name, float x, float floorY, float innerWidth, float wallHeight,
                                        float wallThickness = 0.15f);
/// A fail zone over this world box.
[[nodiscard]] Level::FailZoneData Zone(std::string name, Vec2 centre, Vec2 size);

/// The corners of the box around the piece's colliders, relative to its position (unrotated).
struct Bounds {
    Vec2 low;
    Vec2 high;
};
[[nodiscard]] Bounds BoundsOf(const Level::PieceData& piece);
/// Width and height of the piece's colliders (unrotated).
[[nodiscard]] Vec2 Extent(const Level::PieceData& piece);
/// The piece with this propIndex, or nullptr.
[[nodiscard]] Level::PieceData* FindPiece(Level::LevelData& level, int propIndex);

}  // namespace Zorvik::Brikolt::LevelGen
