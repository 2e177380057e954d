#pragma once
// What an overlay draws with: filled convex shapes and circles in view pixels, with soft edges.
// SDL stays behind it, so the game's drawing code never meets the renderer's own types.

#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/render/detail/draw_list.h"

namespace Engine {

class RenderTarget;

class Painter {
public:
    /// Draws onto `target`, which must outlive the painter.
    explicit Painter(RenderTarget& target);
    /// Adds every shape to `list` instead, to be painted with it; `list` must outlive the painter.
    explicit Painter(detail::DrawList& list);

    /// Fills a convex polygon (either winding), view pixels; `color` red, green, blue, alpha.
    void FillConvex(std::span<const Vec2> polygon, detail::Rgba color, detail::Finish finish = {kSoftEdge, 0.0f});
    /// Fills a disc of `radius` view pixels.
    void FillCircle(Vec2 centre, float radius, detail::Rgba color, detail::Finish finish = {kSoftEdge, 0.0f});

    [[nodiscard]] int ViewWidth() const;
    [[nodiscard]] int ViewHeight() const;

    /// The rim that smooths an edge's stairs, pixels.
    static constexpr float kSoftEdge = 1.0f;

private:
    RenderTarget* m_target = nullptr;  // exactly one of the two
    detail::DrawList* m_list = nullptr;
    std::vector<Vec2> m_points;
};

}  // namespace Engine
