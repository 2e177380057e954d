#pragma once
// What our Box2D takes without tripping an assertion (Debian keeps them on, and a refused shape
// aborts the process), with margins. The loader applies these before any shape reaches a body.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/level/body_shape.h"

namespace Zorvik::Brikolt::ShapeRules {

inline constexpr double kMaxNumber = 1e4;    ///< Bound on every number of a level file.
inline constexpr double kMinScale = 0.01;    ///< Smallest |scale| component.
inline constexpr double kMinBoxSide = 0.01;  ///< Box sides, world units.
inline constexpr double kMaxBoxSide = 1000;
inline constexpr double kMinRadius = 0.005;  ///< Circle radius, world units.
inline constexpr double kMaxRadius = 1000;
inline constexpr std::size_t kMinPoints = 3;  ///< Polygon vertices (Box2D's limit is 8).
inline constexpr std::size_t kMaxPoints = 8;
inline constexpr double kMinPointDistance = 0.01;  ///< Box2D welds points closer than 0.0025.
inline constexpr double kMinTurn = 1e-4;           ///< |cross| of consecutive edges.
inline constexpr double kMinTurnSine = 1e-3;       ///< The same, relative to the edge lengths.
inline constexpr double kMinArea = 1e-4;
inline constexpr std::size_t kMaxColliders = 64;   ///< Per object.
inline constexpr double kMinGyrationRatio = 0.01;  ///< Radius of gyration / distance of the centre of mass.

/// A reason a shape is refused; `point` is the polygon point it is about, or -1.
struct Problem {
    int point = -1;
    std::string reason;
};

/// Why `points` is no polygon we accept: 3..8 points, none within kMinPointDistance of another,
/// strictly convex (every turn the same way, no three in line), winding once, area ≥ kMinArea.
/// Either winding is accepted.
[[nodiscard]] std::optional<Problem> PolygonProblem(const std::vector<Engine::Vec2>& points);

/// Whether `points` run counter-clockwise (positive area).
[[nodiscard]] bool IsCounterClockwise(const std::vector<Engine::Vec2>& points);

/// Why a collider, as its body holds it, is refused: sides, radius and polygon as above, and
/// nothing beyond kMaxNumber units of the body's origin.
[[nodiscard]] std::optional<Problem> BodyShapeProblem(const BodyShape& shape);

/// Why `shape` on a simulated body could leave it without a rotational inertia: Box2D sums the
/// inertia about the body origin in single precision, subtracts the part due to the centre of
/// mass and asserts the rest is positive; that fails for a small shape far from the origin.
/// Box2D recomputes the mass after every fixture it adds, so each shape must pass on its own
/// (and then any set of them does).
[[nodiscard]] std::optional<std::string> MassProblem(const BodyShape& shape);

}  // namespace Zorvik::Brikolt::ShapeRules
