#pragma once
// 2D collider shapes. A collider belongs to the nearest Rigidbody2D on its object or above it;
// with none it is static. It lies in the plane of its object's world z, takes the object's layer
// and its world scale (x and y), and is rebuilt when any of these or its fields change (seen at
// the next physics step or query). A shape Box2D cannot take is refused with one log line naming
// the object; the collider then has no shape until its fields are fixed. Fields are written
// through setters, so that a step in which nothing was written or moved need not look at any.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/collider_def.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;

namespace detail {
class World;
struct ContactListenerList;
const ContactListenerList& ListenersOf(const Collider2D& collider);
struct ColliderState;
struct ContactListenerList;
struct ShapeFrame;
struct ShapeBuffer;
}  // namespace detail

class Collider2D : public Component {
public:
    /// After bodies, so that a template copy's colliders attach straight to their body.
    static constexpr int kExecutionOrder = -999;

    // As in ColliderDef, whose defaults they take.
    [[nodiscard]] bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);
    /// Centre of the shape in the object's space, before scale.
    [[nodiscard]] Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 centre);
    [[nodiscard]] float Friction() const { return friction; }
    void SetFriction(float value);
    [[nodiscard]] float Bounciness() const { return bounciness; }
    void SetBounciness(float value);

    ~Collider2D() override;

    // Takes shape at the next physics step or query after it is enabled, so that fields set
    // just after AddComponent are the ones built.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The body this collider is part of, or nullptr for a static collider.
    [[nodiscard]] Rigidbody2D* AttachedRigidbody() const;
    /// False while disabled, before its first step or query, or while its shape is refused.
    [[nodiscard]] bool HasShape() const;

protected:
    Collider2D();
    /// A field changed: the next step looks at this collider again.
    void Touch();

private:
    friend class detail::World;
    friend class Rigidbody2D;
    friend const detail::ContactListenerList& detail::ListenersOf(const Collider2D& collider);
    /// The shape in its body's frame; false (and `error` says why) when Box2D cannot take it.
    virtual bool MakeShape(const detail::ShapeFrame& frame, detail::ShapeBuffer& shape, std::string& error) const = 0;
    /// The fields that make the shape, for change detection.
    virtual void AppendGeometry(std::vector<float>& out) const = 0;
    /// Whether those fields still read as `applied`, bit for bit; asked every step, so it
    /// compares in place rather than building a list.
    [[nodiscard]] virtual bool SameGeometry(std::span<const float> applied) const = 0;
    [[nodiscard]] bool GeometryUnchanged(const std::vector<float>& applied) const;
    [[nodiscard]] virtual std::string_view TypeName() const = 0;

    void Refresh(bool force);
    void Rebuild(Rigidbody2D* owner, const detail::ShapeFrame& frame, std::vector<float> geometry);
    void ApplyFilter();
    void Detach();

    std::unique_ptr<detail::ColliderState> m_state;

protected:
    // Written only through the setters (and by Refresh, putting back the last good ones).
    bool isTrigger = DefaultColliderDef().isTrigger;
    Vec2 offset = DefaultColliderDef().offset;
    float friction = DefaultColliderDef().friction;
    float bounciness = DefaultColliderDef().bounciness;
};

/// A rectangle centred on `offset`.
class BoxCollider2D : public Collider2D {
public:
    /// Width and height before scale, metres.
    [[nodiscard]] Vec2 Size() const { return size; }
    void SetSize(Vec2 widthHeight);

private:
    Vec2 size = DefaultColliderDef().size;
    bool MakeShape(const detail::ShapeFrame& frame, detail::ShapeBuffer& shape, std::string& error) const override;
    void AppendGeometry(std::vector<float>& out) const override;
    [[nodiscard]] bool SameGeometry(std::span<const float> applied) const override;
    [[nodiscard]] std::string_view TypeName() const override { return "BoxCollider2D"; }
};

/// A circle centred on `offset`; scaled by the larger of the object's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    /// Metres before scale.
    [[nodiscard]] float Radius() const { return radius; }
    void SetRadius(float metres);

private:
    float radius = DefaultColliderDef().radius;
    bool MakeShape(const detail::ShapeFrame& frame, detail::ShapeBuffer& shape, std::string& error) const override;
    void AppendGeometry(std::vector<float>& out) const override;
    [[nodiscard]] bool SameGeometry(std::span<const float> applied) const override;
    [[nodiscard]] std::string_view TypeName() const override { return "CircleCollider2D"; }
};

/// A convex polygon of 3 to 8 points in the object's space (shifted by `offset`), either winding.
class PolygonCollider2D : public Collider2D {
public:
    [[nodiscard]] const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> corners);

private:
    std::vector<Vec2> points;
    bool MakeShape(const detail::ShapeFrame& frame, detail::ShapeBuffer& shape, std::string& error) const override;
    void AppendGeometry(std::vector<float>& out) const override;
    [[nodiscard]] bool SameGeometry(std::span<const float> applied) const override;
    [[nodiscard]] std::string_view TypeName() const override { return "PolygonCollider2D"; }
};

}  // namespace Engine
