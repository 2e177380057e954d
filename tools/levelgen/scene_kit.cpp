/*
 * Builds the plain data records a level is made of: sleeping pieces, static parts and fail zones.
 * Piece makers share one sleeping base and differ in the collider they add; functions taking a
 * piece by reference then change that finished record, so they come after the maker. Static parts
 * and zones are returned by value, while the room is written straight into the level, its pits
 * worked out from the gaps the floor blocks leave. Measurements are read back from the colliders,
 * so they hold only once those are in place. No state is kept between calls.
 */
#include "tools/levelgen/scene_kit.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::Brikolt::LevelGen {

namespace {

// Enough friction that pieces stop where they land, little enough that balls still roll.
constexpr float kPieceFriction = 0.6f;
// With the floor's top at -3.8 this puts the blocks' underside at -4.8, exactly the bottom edge of
// the view.
constexpr float kFloorThickness = 1.0f;
// A thrown piece stays off the pieces' layers until it is well clear of them.
constexpr float kThrowClearSeconds = 2.0f;

const char* ActiveName(Colour c) {
    switch (c) {
        case Colour::Coral: return "CoralActive";
        case Colour::Sky: return "SkyActive";
        case Colour::Mint: return "MintActive";
        case Colour::Sun: return "SunActive";
        case Colour::Grape: return "GrapeActive";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new colour lacks a case.
    return "CoralActive";
}

const char* DisabledName(Colour c) {
    switch (c) {
        case Colour::Coral: return "CoralDisabled";
        case Colour::Sky: return "SkyDisabled";
        case Colour::Mint: return "MintDisabled";
        case Colour::Sun: return "SunDisabled";
        case Colour::Grape: return "GrapeDisabled";
    }
    return "CoralDisabled";
}

// The common start of every piece: it has no collider yet, so each caller must add one. The
// sleeping flag and the layer belong together, and Wake changes both.
Level::PieceData Sleeping(int propIndex, std::string name, Vec2 centre, Colour colour) {
    Level::PieceData piece;
    piece.name = std::move(name);
    piece.propIndex = propIndex;
    piece.pose.position = {centre.x, centre.y, 0};
    piece.layer = "Deactive";
    piece.isInSleepingState = true;
    piece.isToSetDefaultLayer = true;
    piece.activeMaterial = ActiveName(colour);
    piece.disabledMaterial = DisabledName(colour);
    return piece;
}

// The plain mean of the corners, not the centre of the area. It divides by their number, so the
// list must not be empty.
Vec2 Centroid(const std::vector<Vec2>& corners) {
    Vec2 sum{};
    for (Vec2 c : corners) sum = sum + c;
    return sum * (1.0f / static_cast<float>(corners.size()));
}

}  // namespace

Colour ColourAt(int i) {
    // This order differs from the enum's: index 2 gives Sun and 3 gives Mint. Index 5 starts again
    // at Coral.
    static constexpr Colour kOrder[] = {Colour::Coral, Colour::Sky, Colour::Sun, Colour::Mint, Colour::Grape};
    return kOrder[static_cast<std::size_t>(i) % 5];
}

Level::PieceData Crate(int propIndex, std::string name, Vec2 centre, Vec2 size, Colour colour) {
    Level::PieceData piece = Sleeping(propIndex, std::move(name), centre, colour);
    Level::ColliderData box;
    box.kind = Level::ShapeKind::Box;
    box.size = size;
    box.friction = kPieceFriction;
    piece.colliders.push_back(box);
    return piece;
}

Level::PieceData Ball(int propIndex, std::string name, Vec2 centre, float radius, Colour colour) {
    Level::PieceData piece = Sleeping(propIndex, std::move(name), centre, colour);
    Level::ColliderData circle;
    circle.kind = Level::ShapeKind::Circle;
    circle.radius = radius;
    circle.friction = kPieceFriction;
    piece.colliders.push_back(circle);
    piece.body.mass = 0.5f;
    return piece;
}

// Unlike Slab, this takes corners already relative to `centre` and stores them unchanged.
Level::PieceData Shape(int propIndex, std::string name, Vec2 centre, std::vector<Vec2> corners, Colour colour) {
    Level::PieceData piece = Sleeping(propIndex, std::move(name), centre, colour);
    Level::ColliderData polygon;
    polygon.kind = Level::ShapeKind::Polygon;
    polygon.points = std::move(corners);
    polygon.friction = kPieceFriction;
    piece.colliders.push_back(polygon);
    return piece;
}

Level::PieceData Gem(int propIndex, std::string name, Vec2 centre, float radius, int sides, Colour colour) {
    std::vector<Vec2> corners;
    // Turned by half a side so one side lies flat along the bottom.
    const float step = 2.0f * static_cast<float>(M_PI) / static_cast<float>(sides);
    for (int i = 0; i < sides; ++i) {
        // With 6 sides a step is 60 degrees, so the first two corners lie at -120 and -60 degrees,
        // equally low, and form the bottom side. Angles grow from there, which gives the
        // counter-clockwise order Shape asks for.
        const float a = -static_cast<float>(M_PI) / 2 - step / 2 + step * static_cast<float>(i);
        corners.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return Shape(propIndex, std::move(name), centre, corners, colour);
}

// Needs the colliders in place, since the bolts are spread over their bounds. Positions are
// relative to the piece.
void AddBolts(Level::PieceData& piece, int count) {
    const Bounds b = BoundsOf(piece);
    const float width = b.high.x - b.low.x;
    for (int i = 0; i < count; ++i) {
        // Dividing by count + 1 keeps bolts off both ends: two bolts on a piece from -0.45 to 0.45
        // sit at -0.15 and 0.15.
        const float x = b.low.x + width * (static_cast<float>(i) + 1) / (static_cast<float>(count) + 1);
        piece.bolts.push_back({{x, b.high.y * 0.6f, 0}});
    }
}

void Wake(Level::PieceData& piece) {
    piece.isInSleepingState = false;
    piece.layer = "Active";
}

// Leaves the sleeping state alone, so the piece has to be woken separately with Wake. The amount
// is fixed at 1, so stronger and weaker throws differ only in `direction`.
void Throw(Level::PieceData& piece, Engine::Vec3 direction) {
    piece.forceDirection = direction;
    piece.forceAmount = 1;
    piece.isToAssignTempLayer = true;
    piece.tempDelay = kThrowClearSeconds;
}

void AddRoom(Level::LevelData& level, const std::vector<FloorBlock>& floor, bool safeGaps) {
    const float bottom = kFloorTop - kFloorThickness;
    int n = 0;
    // Taken by copy: the widening below must not reach the caller's list.
    for (FloorBlock block : floor) {
        // Blocks at the walls run under them to the view's edge, leaving no slit of pit there.
        if (block.x0 <= -kWallInner + 1e-3f) block.x0 = -kViewHalfWidth;
        if (block.x1 >= kWallInner - 1e-3f) block.x1 = kViewHalfWidth;
        // All blocks share one underside, so a higher top makes a taller block rather than a
        // floating one.
        float height = block.top - bottom;
        level.staticParts.push_back(Block("Floor-" + std::to_string(++n),
                                          {(block.x0 + block.x1) / 2, bottom + height / 2},
                                          {block.x1 - block.x0, height}, "Ground"));
    }
    const float wallHeight = kViewHalfHeight - kFloorTop;
    // Half the wall's 0.3 width beyond the inner face: each wall spans 2.4 to 2.7, up to the
    // view's edge.
    const float wallX = kWallInner + 0.15f;
    level.staticParts.push_back(Block("WallLeft", {-wallX, kFloorTop + wallHeight / 2}, {0.3f, wallHeight}));
    level.staticParts.push_back(Block("WallRight", {wallX, kFloorTop + wallHeight / 2}, {0.3f, wallHeight}));
    if (safeGaps) return;
    // A pit between two blocks (and at a room edge the floor leaves open) ends in a fail zone.
    std::vector<FloorBlock> sorted = floor;
    // The loop above widened only its copies, so the edges are widened again here; otherwise a
    // closed floor would get a 0.3 wide pit under each wall.
    for (FloorBlock& block : sorted) {
        if (block.x0 <= -kWallInner + 1e-3f) block.x0 = -kViewHalfWidth;
        if (block.x1 >= kWallInner - 1e-3f) block.x1 = kViewHalfWidth;
    }
    // The sweep below finds gaps only if blocks come from left to right.
    std::sort(sorted.begin(), sorted.end(), [](const FloorBlock& a, const FloorBlock& b) { return a.x0 < b.x0; });
    float x = -kViewHalfWidth;
    int pit = 0;
    auto addPit = [&](float x0, float x1) {
        // Also drops negative widths, which overlapping blocks produce.
        if (x1 - x0 < 0.05f) return;
        float top = kFloorTop - kPitDepth;
        float low = -kViewHalfHeight;
        level.failZones.push_back(
            Zone("Pit-" + std::to_string(++pit), {(x0 + x1) / 2, (top + low) / 2}, {x1 - x0, top - low}));
    };
    for (const FloorBlock& block : sorted) {
        addPit(x, block.x0);
        // The furthest right covered so far. Taking the maximum keeps a short block lying within a
        // longer one from pulling it back and opening a pit over solid ground. Blocks from -2.4 to
        // -0.5 and 0.5 to 2.4 leave one pit, -0.5 to 0.5; an empty floor gives one across the
        // whole view.
        x = std::max(x, block.x1);
    }
    addPit(x, kViewHalfWidth);
}

Level::StaticPartData Block(std::string name, Vec2 centre, Vec2 size, std::string material) {
    Level::StaticPartData part;
    part.name = std::move(name);
    part.pose.position = {centre.x, centre.y, 0};
    part.material = std::move(material);
    Level::ColliderData box;
    box.kind = Level::ShapeKind::Box;
    box.size = size;
    part.colliders.push_back(box);
    return part;
}

Level::StaticPartData Stop(std::string name, Vec2 centre, Vec2 size) {
    Level::StaticPartData part = Block(std::move(name), centre, size);
    // Relies on Block having added its single collider.
    part.colliders.front().friction = 0;
    return part;
}

Level::StaticPartData Slab(std::string name, std::vector<Vec2> corners, std::string material) {
    Level::StaticPartData part;
    part.name = std::move(name);
    Vec2 centre = Centroid(corners);
    part.pose.position = {centre.x, centre.y, 0};
    part.material = std::move(material);
    Level::ColliderData polygon;
    polygon.kind = Level::ShapeKind::Polygon;
    // Corners become relative to the part's position, so position plus point gives the world
    // corner back. Their winding is kept as the caller gave it.
    for (Vec2 c : corners) polygon.points.push_back(c - centre);
    part.colliders.push_back(polygon);
    return part;
}

Level::StaticPartData Cup(std::string name, float x, float floorY, float innerWidth, float wallHeight,
                          float wallThickness) {
    Level::StaticPartData part;
    part.name = std::move(name);
    part.pose.position = {x, floorY, 0};
    part.material = "Wall";
    const float outer = innerWidth + 2 * wallThickness;
    Level::ColliderData base;
    base.kind = Level::ShapeKind::Box;
    base.size = {outer, wallThickness};
    base.offset = {0, wallThickness / 2};
    // Copied from the base to keep the box kind; size and offset are then replaced.
    Level::ColliderData left = base;
    left.size = {wallThickness, wallHeight};
    // An inner width of 1 with 0.15 walls puts the wall centres at ±0.575 and the inner faces at
    // ±0.5. Walls start at `floorY` and overlap the base, so the usable depth is `wallHeight` less
    // one thickness.
    left.offset = {-(innerWidth + wallThickness) / 2, wallHeight / 2};
    Level::ColliderData right = left;
    right.offset.x = -left.offset.x;
    part.colliders = {base, left, right};
    return part;
}

Level::FailZoneData Zone(std::string name, Vec2 centre, Vec2 size) {
    Level::FailZoneData zone;
    zone.name = std::move(name);
    zone.pose.position = {centre.x, centre.y, 0};
    zone.layer = "Trigger";
    Level::ColliderData box;
    box.kind = Level::ShapeKind::Box;
    box.size = size;
    box.isTrigger = true;
    zone.colliders.push_back(box);
    return zone;
}

Bounds BoundsOf(const Level::PieceData& piece) {
    // Starts inside out so the first point replaces every limit. A piece without colliders returns
    // these inverted values.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    auto add = [&](Vec2 p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    };
    for (const Level::ColliderData& c : piece.colliders) {
        switch (c.kind) {
            case Level::ShapeKind::Box:
                // Two opposite corners are enough for an unrotated box.
                add(c.offset - c.size * 0.5f);
                add(c.offset + c.size * 0.5f);
                break;
            case Level::ShapeKind::Circle:
                add(c.offset - Vec2{c.radius, c.radius});
                add(c.offset + Vec2{c.radius, c.radius});
                break;
            case Level::ShapeKind::Polygon:
                for (Vec2 p : c.points) add(p + c.offset);
                break;
        }
    }
    return {{x0, y0}, {x1, y1}};
}

Vec2 Extent(const Level::PieceData& piece) {
    Bounds b = BoundsOf(piece);
    return b.high - b.low;
}

// Searches by the stored index, not by place in the list. The pointer leads into the level's own
// list, so adding pieces may leave it dangling.
Level::PieceData* FindPiece(Level::LevelData& level, int propIndex) {
    for (Level::PieceData& piece : level.pieces) {
        if (piece.propIndex == propIndex) return &piece;
    }
    return nullptr;
}

}  // namespace Zorvik::Brikolt::LevelGen
