#pragma once
// A level put together from modules standing side by side, on the room's floor or on a deck
// across the room above it: each module adds its pieces, parts and ground and says in which
// order its own pieces are tapped.

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/draft.h"
#include "tools/levelgen/ideas.h"
#include "tools/levelgen/rng.h"
#include "tools/levelgen/scene_kit.h"

namespace Zorvik::Brikolt::LevelGen {

/// A random drop height from [low, high], cut to `most` (the room left under the ceiling).
[[nodiscard]] float FallHeight(Rng& rng, float low, float high, float most);

/// What one module asks of the player.
struct Task {
    Play play;                     ///< Its own taps, in order.
    std::vector<Play> wrongPlays;  ///< Its own mistakes, as whole replacements of `play`.
    std::string name;              ///< What it is, for the summary.
};

/// The part of the room a module may build in: from x0 to x1, on a floor at `base` (the room's
/// floor or a shelf), with nothing of it higher than `ceiling`.
struct Strip {
    float x0 = -kWallInner;
    float x1 = kWallInner;
    float base = kFloorTop;
    float ceiling = kViewHalfHeight - 0.4f;
    [[nodiscard]] bool OnRoomFloor() const { return base == kFloorTop; }
    /// How much height there is above the floor.
    [[nodiscard]] float Room() const { return ceiling - base; }
    [[nodiscard]] float Width() const { return x1 - x0; }
    [[nodiscard]] float Mid() const { return (x0 + x1) / 2; }
    /// x measured from the strip's side: from x0 when `fromLeft`, else from x1 inward.
    [[nodiscard]] float At(float inward, bool fromLeft) const { return fromLeft ? x0 + inward : x1 - inward; }
};

class Scene {
public:
    explicit Scene(int level) : m_level(level) {}
    /// Whether this level may use the idea that first appears on level `first` (ideas.h).
    [[nodiscard]] bool Has(int first) const { return m_level >= first; }
    /// A ball's radius: [low, high] before balls come in several sizes, wider after.
    [[nodiscard]] float BallRadius(Rng& rng, float low, float high) const {
        return Has(kShapesFrom) ? rng.Range(0.26f, 0.42f) : rng.Range(low, high);
    }
    /// Marks two pieces to be tapped together as one step, when the solution has them in a row.
    void Together(int first, int second) { m_together.push_back({first, second}); }
    /// The next piece's colour, taking turns.
    [[nodiscard]] Colour NextColour() { return ColourAt(m_colours++); }
    /// Adds the piece with the next propIndex; returns that index. A piece reaching above the
    /// strip's ceiling spoils the draft.
    int Add(const Strip& strip, Level::PieceData piece);
    /// Adds the piece and makes its resting pose a target.
    int AddTarget(const Strip& strip, Level::PieceData piece, bool round = false);
    void AddStatic(Level::StaticPartData part) { m_draft.level.staticParts.push_back(std::move(part)); }
    /// Solid ground under the strip from x0 to x1, its top at `top`: part of the room's floor, or
    /// of the strip's shelf.
    void AddGround(const Strip& strip, float x0, float x1, float top);
    /// A hole in the strip's ground that fails the level: the room floor's gaps are holes anyway;
    /// under a shelf's gap this adds the fail zone.
    void AddHole(const Strip& strip, float x0, float x1);
    [[nodiscard]] Level::LevelData& Level() { return m_draft.level; }
    /// The piece must come to rest with its centre within [x0, x1] × [y0, y1].
    void Expect(int propIndex, float x0, float x1, float y0, float y1) {
        m_draft.expectations.push_back(
            {propIndex, std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)});
    }
    /// `base`, numbered when the level already has it: for names other objects refer to, which
    /// Finish's numbering would otherwise change.
    [[nodiscard]] std::string Name(const std::string& base) {
        return ++m_names[base] == 1 ? base : base + "-" + std::to_string(m_names[base]);
    }
    /// The round piece may also rest mirrored about x = `mirrorX`: a second allowed target.
    void AllowMirror(int propIndex, float mirrorX) { m_draft.alternates.push_back({propIndex, mirrorX}); }
    /// Marks the draft as unusable, keeping the first reason.
    void Spoil(std::string why) {
        if (m_draft.problem.empty()) m_draft.problem = std::move(why);
    }

    /// The finished draft: the room around the floor blocks, the tasks' taps merged in an order
    /// drawn from `rng` (each task's own order kept), and every task's mistakes.
    [[nodiscard]] Draft Finish(std::string archetype, const std::vector<Task>& tasks, Rng& rng);

private:
    Draft m_draft;
    std::vector<FloorBlock> m_floor;
    int m_colours = 0;
    int m_decks = 0;
    int m_level = 1;
    std::vector<std::pair<int, int>> m_together;
    std::map<std::string, int> m_names;
};

}  // namespace Zorvik::Brikolt::LevelGen
