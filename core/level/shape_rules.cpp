/*
 * Decides whether a collider shape is fit for a physics body and says why not. PolygonProblem
 * judges an outline alone; BodyShapeProblem judges any shape after scaling and reuses
 * PolygonProblem for polygons; MassProblem compares a shape's inertia with its distance from the
 * object's position. The functions keep no state and return a reason instead of throwing. A
 * Problem's point is the index of the vertex to blame, or -1 when the whole shape is at fault.
 * MassProblem expects a shape that has already passed BodyShapeProblem.
 */
#include "core/level/shape_rules.h"

#include <cmath>
#include <numbers>

#include "engine/json/json_reader.h"

namespace Zorvik::Brikolt::ShapeRules {

using namespace Engine::Json;

namespace {

// Double precision, so that differences and products of the float coordinates lose little to
// rounding.
struct Point {
    double x, y;
};

// Limits are written as decimals but compared with single-precision values: 0.01f is a hair
// below 0.01, and a file that says 0.01 means the limit, not below it.
bool Below(double value, double limit) { return value < limit * (1 - 1e-6); }

Point At(const std::vector<Engine::Vec2>& points, std::size_t i) { return {points[i].x, points[i].y}; }
// Positive when b points to the left of a, negative when to the right; the turn and area tests
// build on this sign.
double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
Point Minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double Norm(Point a) { return std::sqrt(a.x * a.x + a.y * a.y); }

// Sums a fan of triangles from points[0], so there must be at least one point. Counter-clockwise
// order gives a positive area: the square (0,0), (1,0), (1,1), (0,1) adds 1 and 1, halved to 1.
double SignedArea(const std::vector<Engine::Vec2>& points) {
    // About the first point, as Box2D does, to keep far-off polygons precise.
    Point origin = At(points, 0);
    double twice = 0;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        twice += Cross(Minus(At(points, i), origin), Minus(At(points, i + 1), origin));
    }
    return twice / 2;
}

// Area, centre and polar moment about that centre, per unit density.
struct Mass {
    double area = 0;
    Point center{0, 0};
    double inertia = 0;
};

Mass MassOf(const BodyShape& shape) {
    Mass m;
    switch (shape.kind) {
        case ShapeKind::Box: {
            double w = 2.0 * shape.halfSize.x, h = 2.0 * shape.halfSize.y;
            m.area = w * h;
            m.center = {shape.center.x, shape.center.y};
            m.inertia = m.area * (w * w + h * h) / 12.0;
            break;
        }
        case ShapeKind::Circle: {
            double r = shape.radius;
            m.area = std::numbers::pi * r * r;
            m.center = {shape.center.x, shape.center.y};
            m.inertia = m.area * r * r / 2.0;
            break;
        }
        case ShapeKind::Polygon: {
            // Needs counter-clockwise points with a real area: clockwise order would make area and
            // inertia negative, and a zero area would divide by zero below.
            Point origin = At(shape.points, 0);
            double cx = 0, cy = 0, moment = 0;
            for (std::size_t i = 1; i + 1 < shape.points.size(); ++i) {
                Point a = Minus(At(shape.points, i), origin), b = Minus(At(shape.points, i + 1), origin);
                double d = Cross(a, b);
                double triangle = d / 2;
                m.area += triangle;
                cx += triangle * (a.x + b.x) / 3;
                cy += triangle * (a.y + b.y) / 3;
                moment += d * (a.x * a.x + a.x * b.x + b.x * b.x + a.y * a.y + a.y * b.y + b.y * b.y) / 12;
            }
            cx /= m.area;
            cy /= m.area;
            // The moment so far is about the first point; the parallel axis theorem moves it to
            // the centre. For a unit square that is 2/3 - 1 * (0.25 + 0.25) = 1/6, the same as the
            // box formula gives.
            m.inertia = moment - m.area * (cx * cx + cy * cy);
            m.center = {cx + origin.x, cy + origin.y};
            break;
        }
    }
    return m;
}

}  // namespace

std::optional<Problem> PolygonProblem(const std::vector<Engine::Vec2>& points) {
    std::size_t n = points.size();
    if (n < kMinPoints || n > kMaxPoints) {
        return Problem{-1, "has " + std::to_string(n) + " points; a polygon needs 3 to 8"};
    }
    // Compares every pair, not just neighbours, and blames the later point of the two.
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (Below(Norm(Minus(At(points, i), At(points, j))), kMinPointDistance)) {
                return Problem{static_cast<int>(i), "is within 0.01 of points[" + std::to_string(j) + "]"};
            }
        }
    }
    std::vector<double> turns(n);
    int positive = 0;
    double winding = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero: for i = 0
        // and n = 4 the previous point is 3.
        Point in = Minus(At(points, i), At(points, (i + n - 1) % n));
        Point out = Minus(At(points, (i + 1) % n), At(points, i));
        turns[i] = Cross(in, out);
        // The cross product grows with the edge lengths, so it is tested both as it stands and
        // against their product, which amounts to a limit on the sine of the turn.
        if (std::fabs(turns[i]) <= kMinTurn || std::fabs(turns[i]) <= kMinTurnSine * Norm(in) * Norm(out)) {
            return Problem{static_cast<int>(i), "is in line with its neighbours (a polygon must be strictly convex)"};
        }
        positive += turns[i] > 0;
        // Adds the signed angle turned at this vertex. One trip round a convex outline totals 2 pi
        // either way, while a five-pointed star turns 144 degrees five times, 4 pi in all; the
        // limit of 3 pi below lies between them.
        winding += std::atan2(turns[i], in.x * out.x + in.y * out.y);
    }
    int negative = static_cast<int>(n) - positive;
    if (positive != 0 && negative != 0) {
        // Blame a vertex of the rarer turn: that is where the outline bends inward.
        bool blamePositive = positive < negative || (positive == negative && turns[0] < 0);
        // On a tie there is no rarer turn, so points[0] sets the expected direction and the first
        // vertex turning the other way is named.
        for (std::size_t i = 0; i < n; ++i) {
            if ((turns[i] > 0) == blamePositive) {
                return Problem{static_cast<int>(i), "bends the outline inward (a polygon must be convex)"};
            }
        }
    }
    // A star's turns all have the same sign, so the test above lets it through and only the total
    // angle gives it away.
    if (std::fabs(winding) > 3 * std::numbers::pi) {
        return Problem{-1, "outline crosses itself (a polygon must be convex)"};
    }
    // Either winding is accepted here, hence the absolute value; ReadPoints fixes the order
    // afterwards.
    double area = std::fabs(SignedArea(points));
    if (Below(area, kMinArea)) {
        return Problem{-1, "encloses an area of " + FormatNumber(area) + " (at least 0.0001)"};
    }
    return std::nullopt;
}

bool IsCounterClockwise(const std::vector<Engine::Vec2>& points) { return SignedArea(points) > 0; }

std::optional<Problem> BodyShapeProblem(const BodyShape& shape) {
    auto far = [](Engine::Vec2 p) { return std::fabs(p.x) > kMaxNumber || std::fabs(p.y) > kMaxNumber; };
    switch (shape.kind) {
        case ShapeKind::Box: {
            double w = 2.0 * shape.halfSize.x, h = 2.0 * shape.halfSize.y;
            if (Below(w, kMinBoxSide) || Below(h, kMinBoxSide) || w > kMaxBoxSide || h > kMaxBoxSide) {
                return Problem{-1, "is " + FormatNumber(w) + " x " + FormatNumber(h) +
                                       " after the object's scale; each side must be 0.01 to 1000"};
            }
            break;
        }
        case ShapeKind::Circle:
            if (Below(shape.radius, kMinRadius) || shape.radius > kMaxRadius) {
                return Problem{-1, "has a radius of " + FormatNumber(shape.radius) +
                                       " after the object's scale; it must be 0.005 to 1000"};
            }
            break;
        case ShapeKind::Polygon:
            for (std::size_t i = 0; i < shape.points.size(); ++i) {
                if (far(shape.points[i])) {
                    return Problem{static_cast<int>(i), "lies beyond 10000 units after the object's scale"};
                }
            }
            // Scaling can bring points too close together or flatten a corner, so the whole
            // outline is checked again. The prefix tells the reader that the numbers in the file
            // are not the ones that failed.
            if (auto problem = PolygonProblem(shape.points)) {
                problem->reason = "after the object's scale: " + problem->reason;
                return problem;
            }
            return std::nullopt;
    }
    // Only boxes and circles get here; polygons have had each point tested instead.
    if (far(shape.center)) return Problem{-1, "lies beyond 10000 units after the object's scale"};
    return std::nullopt;
}

std::optional<std::string> MassProblem(const BodyShape& shape) {
    Mass m = MassOf(shape);
    double distanceSquared = m.center.x * m.center.x + m.center.y * m.center.y;
    // Inertia over area is the squared radius of gyration, so this compares squares and needs no
    // root or division. A circle of radius 1 has a radius of gyration of about 0.707, so at 100
    // times that its centre may lie some 70.7 units away. A shape centred on the object's position
    // passes at any size.
    if (m.inertia < kMinGyrationRatio * kMinGyrationRatio * m.area * distanceSquared) {
        return "is too far from the object's position for its size: its centre (" + FormatNumber(m.center.x) + ", " +
               FormatNumber(m.center.y) + ") may be at most 100 times its radius of gyration away";
    }
    return std::nullopt;
}

}  // namespace Zorvik::Brikolt::ShapeRules
