// The shapes of the concrete colliders. Box2D asserts on a bad shape rather than refusing it, so
// every shape is checked here first: a shape that would trip one is refused with the reason.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/physics/collider2d.h"
#include "engine/physics/detail/pose2d.h"
#include "engine/physics/detail/shape_buffer.h"

namespace Engine {
namespace {

// Box2D's own tolerance: points closer than this weld together, thinner shapes misbehave.
constexpr float kMinExtent = b2_linearSlop;
// Each corner must turn by at least this much (sine of the angle); flatter counts as collinear.
constexpr float kMinTurnSine = 1e-3f;

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string Pair(Vec2 v) { return "(" + Number(v.x) + ", " + Number(v.y) + ")"; }

bool IsFinite(const detail::ShapeFrame& f) {
    return detail::IsFinite(f.position) && std::isfinite(f.radians) && detail::IsFinite(f.scale);
}

// A point of the object's space (before scale) in the body's frame.
b2Vec2 Place(const detail::ShapeFrame& f, Vec2 local) {
    // Scale first, then the turn, then the shift: with scale (2, 1), a quarter turn and position
    // (3, 0), the local point (1, 0) becomes (2, 0), then (0, 2), and lands on (3, 2).
    const float x = local.x * f.scale.x;
    const float y = local.y * f.scale.y;
    const float c = bk_cosf(f.radians);
    const float s = bk_sinf(f.radians);
    return b2Vec2(f.position.x + c * x - s * y, f.position.y + s * x + c * y);
}

// Comes first in each MakeShape, so the arithmetic after it starts from finite numbers. Products
// and sums can still overflow, which is why the callers test again after scaling and placing.
bool CheckFrame(const detail::ShapeFrame& f, Vec2 offset, std::string& error) {
    if (!detail::IsFinite(offset)) {
        error = "offset " + Pair(offset) + " is not finite";
        return false;
    }
    if (!IsFinite(f)) {
        error = "its object's pose or scale is not finite";
        return false;
    }
    return true;
}

}  // namespace

bool BoxCollider2D::MakeShape(const detail::ShapeFrame& frame, detail::ShapeBuffer& shape, std::string& error) const {
    if (!CheckFrame(frame, offset, error)) return false;
    if (!detail::IsFinite(size) || !(size.x > 0.0f) || !(size.y > 0.0f)) {
        error = "size " + Pair(size) + " must be positive and finite";
        return false;
    }
    // A mirrored object has a negative scale, but a box is symmetric about its centre, so the
    // magnitude is enough: size (2, 1) at scale (-3, 0.5) gives 6 by 0.5. Place keeps the sign for
    // the offset, which does move to the other side.
    const Vec2 scaled{std::fabs(size.x * frame.scale.x), std::fabs(size.y * frame.scale.y)};
    if (!detail::IsFinite(scaled) || scaled.x < kMinExtent || scaled.y < kMinExtent) {
        error = "size after scale " + Pair(scaled) + " is below " + Number(kMinExtent) + " m";
        return false;
    }
    const b2Vec2 centre = Place(frame, offset);
    if (!centre.IsValid()) {
        error = "its place in the body is not finite";
        return false;
    }
    shape.isCircle = false;
    shape.polygon.SetAsBox(0.5f * scaled.x, 0.5f * scaled.y, centre, frame.radians);
    return true;
}

void BoxCollider2D::AppendGeometry(std::vector<float>& out) const {
    out.push_back(size.x);
    out.push_back(size.y);
}

// Reads the values in the order AppendGeometry wrote them, so the two must change together. The
// size test comes first to keep the indices in range, and comparing bits lets a NaN field match
// itself, where == would report a change each time.
bool BoxCollider2D::SameGeometry(std::span<const float> applied) const {
    return applied.size() == 2 && detail::SameBits(applied[0], size.x) && detail::SameBits(applied[1], size.y);
}

bool CircleCollider2D::MakeShape(const detail::ShapeFrame& frame, detail::ShapeBuffer& shape,
                                 std::string& error) const {
    if (!CheckFrame(frame, offset, error)) return false;
    if (!std::isfinite(radius) || !(radius > 0.0f)) {
        error = "radius " + Number(radius) + " must be positive and finite";
        return false;
    }
    // fabs comes before the maximum, so a mirrored axis counts by its magnitude: radius 0.5 at
    // scale (2, -3) gives 1.5.
    const float scaled = radius * std::fmax(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
    if (!std::isfinite(scaled) || scaled < kMinExtent) {
        error = "radius after scale " + Number(scaled) + " is below " + Number(kMinExtent) + " m";
        return false;
    }
    const b2Vec2 centre = Place(frame, offset);
    if (!centre.IsValid()) {
        error = "its place in the body is not finite";
        return false;
    }
    shape.isCircle = true;
    shape.circle.m_p = centre;
    shape.circle.m_radius = scaled;
    return true;
}

void CircleCollider2D::AppendGeometry(std::vector<float>& out) const { out.push_back(radius); }

bool CircleCollider2D::SameGeometry(std::span<const float> applied) const {
    return applied.size() == 1 && detail::SameBits(applied[0], radius);
}

bool PolygonCollider2D::MakeShape(const detail::ShapeFrame& frame, detail::ShapeBuffer& shape,
                                  std::string& error) const {
    if (!CheckFrame(frame, offset, error)) return false;
    const int count = static_cast<int>(points.size());
    // Also keeps the loop below within placed, which has room for exactly b2_maxPolygonVertices
    // points.
    if (count < 3 || count > b2_maxPolygonVertices) {
        error = std::to_string(count) + " points; a polygon needs 3 to " + std::to_string(b2_maxPolygonVertices);
        return false;
    }
    b2Vec2 placed[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) {
        if (!detail::IsFinite(points[i])) {
            error = "point " + std::to_string(i) + " " + Pair(points[i]) + " is not finite";
            return false;
        }
        placed[i] = Place(frame, points[i] + offset);
        if (!placed[i].IsValid()) {
            error = "point " + std::to_string(i) + " is not finite after scale";
            return false;
        }
    }
    // Compares each pair, not just neighbours, after scale: points well apart as authored can be
    // too close on a small object. This also leaves no zero-length edge for the corner test.
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (b2Distance(placed[i], placed[j]) < kMinExtent) {
                error = "points " + std::to_string(i) + " and " + std::to_string(j) + " are closer than " +
                        Number(kMinExtent) + " m";
                return false;
            }
        }
    }
    // Twice the signed area gives the winding; every corner must turn that way, and all
    // together once around (a star turns the same way at each corner, but twice around).
    // Taken about the first point, as Box2D does, so a shape far from its body's origin keeps its digits.
    float area2 = 0.0f;
    // A fan of triangles from point 0. The unit square (0, 0), (1, 0), (1, 1), (0, 1) adds 1 and
    // 1, so area2 is 2; listed clockwise it is -2.
    for (int i = 1; i + 1 < count; ++i) area2 += b2Cross(placed[i] - placed[0], placed[i + 1] - placed[0]);
    const float winding = area2 < 0.0f ? -1.0f : 1.0f;
    float turned = 0.0f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 in = placed[(i + 1) % count] - placed[i];
        const b2Vec2 out = placed[(i + 2) % count] - placed[(i + 1) % count];
        const float cross = winding * b2Cross(in, out);
        const int corner = (i + 1) % count;
        // cross is the two edge lengths times the sine of the turn, so scaling the limit by the
        // lengths makes it independent of size. An edge that folds straight back also has sine 0
        // and is refused here.
        if (std::fabs(cross) <= kMinTurnSine * in.Length() * out.Length()) {
            error = "point " + std::to_string(corner) + " lies on a line with its neighbours";
            return false;
        }
        if (cross < 0.0f) {
            error = "not convex at point " + std::to_string(corner);
            return false;
        }
        // cross is positive here, so each turn lies between 0 and pi; a square adds four quarter
        // turns, 2 pi. A five-pointed star adds five turns of 144 degrees, 4 pi, and fails the
        // test below.
        turned += bk_atan2f(cross, b2Dot(in, out));
    }
    if (std::fabs(turned - 2.0f * std::numbers::pi_v<float>) > 0.5f) {
        error = "the outline crosses itself";
        return false;
    }
    // Short edges can pass the tests above and still enclose too little: with a kMinExtent of
    // 0.005, a right triangle with legs of 0.006 has area 0.000018, under the limit of 0.000025.
    if (0.5f * std::fabs(area2) < kMinExtent * kMinExtent) {
        error = "area " + Number(0.5f * std::fabs(area2)) + " m2 is too small";
        return false;
    }
    shape.isCircle = false;
    // Set orders the hull counter-clockwise itself, so clockwise points need no reversal.
    shape.polygon.Set(placed, count);
    return true;
}

void PolygonCollider2D::AppendGeometry(std::vector<float>& out) const {
    // The count leads, so even an empty list writes one value; three points write seven.
    out.push_back(static_cast<float>(points.size()));
    for (Vec2 p : points) {
        out.push_back(p.x);
        out.push_back(p.y);
    }
}

bool PolygonCollider2D::SameGeometry(std::span<const float> applied) const {
    if (applied.size() != 1 + 2 * points.size() || !detail::SameBits(applied[0], static_cast<float>(points.size())))
        return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!detail::SameBits(applied[1 + 2 * i], points[i].x) || !detail::SameBits(applied[2 + 2 * i], points[i].y))
            return false;
    }
    return true;
}

}  // namespace Engine
