/*
 * Turns the scene's mesh renderers into a list of convex shapes and paints it with the overlays
 * onto a target. BuildList collects the objects, sorts them by depth and lets AddObject append
 * their shapes; Paint sends the list to SDL's geometry calls or straight into the pixels.
 * ShowsLastFrame may run before Draw: it builds the coming frame into m_checked, which Draw can
 * reuse and then swaps into m_shown for the next comparison. m_painted separately records what the
 * pixels hold, so that a later frame can repaint just the rows that differ.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <SDL.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/render/detail/circle_table.h"
#include "engine/render/detail/geometry_painter.h"
#include "engine/render/detail/grow_convex.h"
#include "engine/render/detail/surface_painter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"

namespace Engine {
namespace {

std::uint8_t Channel(float unit) {
    // Written as a negated test so that NaN also gives 0 and does not reach lround. Within the
    // range the value is rounded: 0.5 becomes 127.5 and so 128.
    if (!(unit > 0.0f)) return 0;
    if (unit >= 1.0f) return 255;
    return static_cast<std::uint8_t>(std::lround(unit * 255.0f));
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The light comes from the top left: shadows fall down and to the right, a little blurred.
constexpr Vec2 kShadowOffset{3.0f, 5.0f};  // view pixels
constexpr float kShadowSoftness = 6.0f;    // view pixels
// Out of 255, so the shadow darkens what lies under it by roughly a quarter.
constexpr std::uint8_t kShadowAlpha = 60;

}  // namespace

SceneRenderer::SceneRenderer()
    : m_geometry(std::make_unique<detail::GeometryPainter>()), m_surface(std::make_unique<detail::SurfacePainter>()) {}

// Defined here because deleting the two painters needs their full types, which this file includes.
SceneRenderer::~SceneRenderer() = default;

MaterialProperty SceneRenderer::OutlineWidth() {
    static const MaterialProperty id(kOutlineWidth);
    return id;
}

void SceneRenderer::SetMaterials(std::vector<Material> materials) {
    m_materials.clear();
    for (Material& material : materials) {
        // Copied before the material is moved into its entry, since the name is also the map's
        // key.
        std::string name = material.name;
        Entry entry{std::move(material)};
        // Looked up by string once per material here, so that LookOf can read a plain float for
        // each object it draws.
        if (auto it = entry.material.floats.find(std::string(kOutlineWidth)); it != entry.material.floats.end())
            entry.outlineWidth = it->second;
        // When two materials share a name, the later one replaces the earlier.
        m_materials.insert_or_assign(std::move(name), std::move(entry));
    }
}

const Material* SceneRenderer::FindMaterial(std::string_view name) const {
    auto it = m_materials.find(name);
    return it == m_materials.end() ? nullptr : &it->second.material;
}

int SceneRenderer::AddOverlay(std::function<void(Painter&)> overlay) {
    m_overlays.emplace_back(m_nextOverlay, std::move(overlay));
    return m_nextOverlay++;
}

void SceneRenderer::RemoveOverlay(int id) {
    for (auto& [overlayId, overlay] : m_overlays) {
        if (overlayId == id) overlay = nullptr;  // taken out after the overlays of this frame
    }
    // While overlays are being drawn the entry is just emptied: Draw and BuildShown walk the list
    // by index, and an erase would shift the next overlay into a place already passed.
    if (!m_drawingOverlays) std::erase_if(m_overlays, [](const auto& entry) { return !entry.second; });
}

void SceneRenderer::Draw(RenderTarget& target) {
    const auto ui = std::find_if(m_overlays.begin(), m_overlays.end(),
                                 [this](const auto& o) { return o.first == m_layerOverlay && o.second; });
    // The single pass needs a layer, a UI overlay that has not been removed, and a target whose
    // pixels can be written directly; otherwise the overlays are drawn one by one further down.
    const bool layered = m_layer && ui != m_overlays.end() && target.DirectPixels();
    std::size_t next = 0;  // the first overlay not drawn yet
    const detail::DrawList* list = &m_list;
    m_drawingOverlays = true;
    // The checked list fits only this target, and only when the UI's overlay comes last:
    // BuildShown puts the shapes of later overlays into the same list, while here they must land
    // on top of the layer.
    if (layered && m_checked.valid && m_checked.target == &target && !m_checked.hasOver &&
        std::next(ui) == m_overlays.end()) {
        // The check before this frame built its list whole: the scene and every overlay but
        // the UI's, which is the last.
        list = &m_checked.under;
        // The overlays before the UI's are already in the checked list, so drawing resumes at the
        // UI's own place; starting at 0 would draw them twice.
        next = static_cast<std::size_t>(ui - m_overlays.begin());
        m_hasLifted = false;
    } else {
        m_hasLifted = false;
        BuildList(target.ViewWidth(), target.ViewHeight(), false);
        if (layered) {
            // One pass over the pixels: the overlays before the UI's add their shapes to the
            // list, and the UI's layer goes over them.
            // By index: an overlay may add another (after the UI's, so drawn below).
            for (; m_overlays[next].first != m_layerOverlay; ++next) {
                if (m_overlays[next].second) m_overlays[next].second(m_intoList);
            }
        }
    }
    CoverLayer cover;
    if (layered && m_overlays[next].second) cover = m_layer(target);  // unless an overlay took it away
    // Nothing but this one pass reaches the pixels: the next frame may paint only what changed.
    const bool alone = layered && next + 1 == m_overlays.size() && !m_hasLifted;
    Paint(target, *list, cover, alone);

    Painter painter(target);
    // By index: an overlay may add another, which then draws this frame too.
    for (; next < m_overlays.size(); ++next) {
        if (m_overlays[next].second) m_overlays[next].second(painter);
    }
    m_drawingOverlays = false;
    std::erase_if(m_overlays, [](const auto& entry) { return !entry.second; });

    // Lifted objects need a list of their own, built after the overlays have drawn. This second
    // paint is not `alone`, so it clears m_painted and the next frame is painted whole.
    if (m_hasLifted) {
        BuildList(target.ViewWidth(), target.ViewHeight(), true);
        Paint(target, m_list, {}, false);
    }
    // What was just painted is what the check before it found, when there was one.
    std::swap(m_shown, m_checked);
    // After the swap m_checked holds an older frame, which the next Draw must not reuse. Without a
    // check before this frame, the swap also leaves m_shown invalid, so the next ShowsLastFrame
    // answers false.
    m_checked.valid = false;
}

void SceneRenderer::Paint(RenderTarget& target, const detail::DrawList& list, const CoverLayer& cover, bool alone) {
    SDL_Renderer* renderer = target.Renderer();
    SDL_Surface* pixels = target.DirectPixels();
    if (!pixels) {
        m_geometry->Paint(list, *renderer);
        // This route keeps no record of the pixels, so a later direct paint cannot build on them.
        m_painted.valid = false;
        return;
    }
    SDL_RenderFlush(renderer);  // whatever was queued before lands first
    // The order of the tests matters: comparing lists says something about the pixels only once
    // Holds has confirmed that they still show the remembered frame. If ChangedRows gives up, the
    // whole surface is painted.
    if (alone && m_painted.Holds(*pixels, cover) && list.ChangedRows(m_painted.list, m_rows)) {
        // The pixels hold the last frame: only the rows that differ are painted.
        if (cover.version != m_painted.layer) m_rows.insert(m_rows.end(), cover.changed.begin(), cover.changed.end());
        // PaintRows needs sorted rows that do not overlap, and the layer's rows were simply
        // appended. List rows [10, 20) and layer rows [15, 30) become [10, 30).
        MergeRowSpans(m_rows);
        m_surface->PaintRows(list, *pixels, cover, m_rows);
    } else {
        m_surface->Paint(list, *pixels, cover);
    }
    if (alone) {
        // Remembered only when nothing else draws over this pass; otherwise the pixels would hold
        // shapes that the stored list lacks, and a partial repaint would leave them standing.
        m_painted.Remember(list, *pixels, cover);
    } else {
        m_painted.valid = false;
    }
}

bool SceneRenderer::Painted::Holds(const SDL_Surface& s, const CoverLayer& cover) const {
    const bool bare = cover.opaque.empty() && cover.seeThrough.empty();
    // Equal versions prove the same layer unless both are 0, which is accepted only for an empty
    // cover. Different versions pass when the cover lists its changes since the layer painted
    // last: after layer 4, a cover with version 5 and since 4 passes, while since 3 forces a full
    // paint.
    const bool layerKnown = cover.version == layer ? cover.version != 0 || bare : cover.since != 0 && cover.since == layer;
    // The same memory, size, pitch and format must be in use, and a cover with content must list
    // its row starts, because PaintRows relies on them.
    return valid && s.pixels == pixels && s.w == width && s.h == height && s.pitch == pitch &&
           s.format->format == format && (bare || !cover.rows.empty()) && layerKnown;
}

void SceneRenderer::Painted::Remember(const detail::DrawList& painted, const SDL_Surface& s, const CoverLayer& cover) {
    // A copy, because the caller's list is rebuilt for later frames while this one must keep
    // describing the pixels.
    list = painted;
    pixels = s.pixels;
    width = s.w;
    height = s.h;
    pitch = s.pitch;
    format = s.format->format;
    layer = cover.version;
    valid = true;
}

void SceneRenderer::BuildShown(RenderTarget& target) {
    const int width = target.ViewWidth();
    const int height = target.ViewHeight();
    m_hasLifted = false;
    BuildList(width, height, false);
    m_drawingOverlays = true;
    // By index: an overlay may add another, which then draws too.
    for (std::size_t i = 0; i < m_overlays.size(); ++i) {
        if (m_overlays[i].second && m_overlays[i].first != m_layerOverlay) m_overlays[i].second(m_intoList);
    }
    m_drawingOverlays = false;
    std::erase_if(m_overlays, [](const auto& entry) { return !entry.second; });
    std::swap(m_list, m_checked.under);
    // Collect sets m_hasLifted during the ordinary pass too, for objects that pass leaves out, so
    // it already tells whether the second list is needed.
    m_checked.hasOver = m_hasLifted;
    if (m_hasLifted) {
        BuildList(width, height, true);
        std::swap(m_list, m_checked.over);
    }
    m_checked.target = &target;
    m_checked.valid = true;
}

bool SceneRenderer::ShowsLastFrame(RenderTarget& target) {
    // Leaves its result in m_checked, so a Draw that follows can use the list without building it
    // again.
    BuildShown(target);
    // Every overlay but the layer's is compared by its shapes; the layer's must say itself.
    const bool layerShows = !std::any_of(m_overlays.begin(), m_overlays.end(), [this](const auto& o) {
        // The UI overlay adds no shapes to the checked lists, so it counts as unchanged only if
        // m_layerShows is set and returns true. With no such overlay registered, nothing stands in
        // the way.
        return o.first == m_layerOverlay && !(m_layerShows && m_layerShows());
    });
    // The upper lists are compared only when both frames have one, since m_checked.over is not
    // refreshed in a frame without lifted objects.
    const bool same = m_shown.valid && m_shown.target == &target && m_shown.hasOver == m_checked.hasOver &&
                      m_checked.under.SameAs(m_shown.under) && (!m_checked.hasOver || m_checked.over.SameAs(m_shown.over));
    return same && layerShows;
}

void SceneRenderer::BuildList(int width, int height, bool overOverlays) {
    const Camera* camera = Camera::Main();
    if (overOverlays) {
        m_list.Reset(width, height, m_list.Background(), false);
        if (!camera) return;
    } else if (!camera) {
        m_list.Reset(width, height, {0, 0, 0});
        // The flag limits this to one line, however many frames pass without a camera.
        if (!m_reportedNoCamera) Log::Info("SceneRenderer: no active camera; only the background is drawn");
        m_reportedNoCamera = true;
        return;
    }
    if (!overOverlays) {
        m_list.Reset(width, height,
                     {Channel(camera->backgroundColor.x), Channel(camera->backgroundColor.y),
                      Channel(camera->backgroundColor.z)});
    }

    // The camera's projection is affine: sampling it at its own position and one metre along
    // x and y gives it whole, so the drawing cannot drift from what the pointer's rays see.
    Projection projection;
    projection.eye = camera->Object().Position();
    projection.origin = camera->WorldToScreenPoint(projection.eye);
    // The screen shift for one metre along x. If it is (50, 0), a point two metres to the right of
    // the eye lands 100 pixels right of `origin`.
    projection.perX = camera->WorldToScreenPoint(projection.eye + Vec3{1, 0, 0}) - projection.origin;
    projection.perY = camera->WorldToScreenPoint(projection.eye + Vec3{0, 1, 0}) - projection.origin;

    m_items.clear();
    Collect(overOverlays);
    // Larger z is painted first, so smaller z ends up on top. Equal depths go by serial number,
    // because std::sort may reorder equals and overlapping shapes could then change places between
    // frames.
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    for (const Item& item : m_items) AddObject(item, projection);
    m_items.clear();  // its pointers are this frame's only
}

void SceneRenderer::Collect(bool overOverlays) {
    Runtime* runtime = Runtime::Current();
    if (!runtime) return;
    // The tree is walked again only for another runtime or a new components epoch. m_found keeps
    // raw renderer pointers and cached collider pointers, so it may be used only while the epoch
    // stands still.
    if (m_foundIn != runtime || m_foundEpoch != GameObject::ComponentsEpoch()) {
        m_found.clear();
        for (const ObjectRef& root : runtime->RootObjects()) {
            if (const GameObject* object = root.Get()) FindRenderers(*object);
        }
        m_foundIn = runtime;
        m_foundEpoch = GameObject::ComponentsEpoch();
    }
    // An object is drawn by its first enabled renderer; its renderers sit side by side here.
    const GameObject* drawn = nullptr;
    for (Found& found : m_found) {
        GameObject* object = found.object.Get();
        // The handle is resolved first, so an object that is gone is skipped before its renderer
        // pointer is touched.
        if (!object || object == drawn || !object->ActiveInHierarchy()) continue;
        const MeshRenderer* renderer = found.renderer;
        if (!renderer->IsActiveAndEnabled()) continue;
        // Set only once an enabled renderer turns up: an object whose first renderer is disabled
        // is still drawn by its second, and any after that are skipped.
        drawn = object;
        // Noted before the filter below, so that the ordinary pass can report lifted objects it
        // does not draw itself.
        m_hasLifted = m_hasLifted || renderer->overOverlays;
        const Vec3 position = object->Position();
        // A NaN depth would break the strict ordering std::sort requires, and positions that are
        // not finite would spread into every point of the shape.
        if (renderer->overOverlays == overOverlays && IsFinite(position)) {
            m_items.push_back({position.z, object->Id().serial, object, renderer, &found});
        }
    }
}

void SceneRenderer::FindRenderers(const GameObject& object) {
    // All renderers of one object are added before its children are visited; Collect relies on
    // this to recognise an object it has already drawn.
    for (const auto& component : object.Components()) {
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get())) {
            m_found.push_back({object.Handle(), renderer});
        }
    }
    for (const ObjectRef& child : object.Children()) {
        if (const GameObject* o = child.Get()) FindRenderers(*o);
    }
}

const SceneRenderer::Entry* SceneRenderer::MaterialFor(const MeshRenderer& renderer, ObjectId context) {
    if (auto it = m_materials.find(renderer.material); it != m_materials.end()) return &it->second;
    // Each unknown name is reported once, not in every frame. The null result makes LookOf use the
    // missing-material colour and an outline width of 0 unless the renderer overrides them.
    if (!m_reportedMaterials.contains(renderer.material)) {
        m_reportedMaterials.insert(renderer.material);
        Log::Write("SceneRenderer: unknown material \"" + renderer.material + "\"; drawn magenta", context);
    }
    return nullptr;
}

SceneRenderer::Look SceneRenderer::LookOf(const Item& item) {
    const Entry* entry = MaterialFor(*item.renderer, item.object->Id());
    const Material* material = entry ? &entry->material : nullptr;
    const float opacity = std::clamp(item.renderer->opacity, 0.0f, 1.0f);
    auto faded = [&](detail::Rgb c) {
        for (int i = 0; i < 3; ++i) {
            // Mixes towards the background: at opacity 0.25, a channel of 200 over a background of
            // 40 gives 50 + 30 = 80. Alpha stays 255, so a faint shape still hides what is behind
            // it.
            c[i] = static_cast<std::uint8_t>(std::lround(c[i] * opacity + m_list.Background()[i] * (1.0f - opacity)));
        }
        return detail::Rgba{c[0], c[1], c[2], 255};
    };
    Look look;
    look.fill = faded(material ? material->color : kMissingMaterialColor);
    look.outline = faded(item.renderer->outlineColor ? *item.renderer->outlineColor
                         : material                  ? material->outlineColor
                                                     : kMissingMaterialColor);
    look.outlineWidth = item.renderer->GetFloat(OutlineWidth(), entry ? entry->outlineWidth : 0.0f);
    return look;
}

const std::vector<SceneRenderer::ShapeSource>& SceneRenderer::ShapesOf(Found& found, const GameObject& shaped) {
    // The cache is keyed by the object that supplies the shapes, so switching shapeSource refills
    // it. It holds pointers to colliders, not their sizes, which PlaceShapes reads afresh each
    // time.
    if (found.shapesOf == shaped.Id().serial) return found.shapes;
    found.shapes.clear();
    for (const auto& component : shaped.Components()) {
        const Component* c = component.get();
        if (const auto* box = dynamic_cast<const BoxCollider2D*>(c)) {
            found.shapes.push_back({.box = box});
        } else if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(c)) {
            found.shapes.push_back({.polygon = polygon});
        } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(c)) {
            found.shapes.push_back({.circle = circle});
        }
    }
    found.shapesOf = shaped.Id().serial;
    return found.shapes;
}

void SceneRenderer::PlaceShapes(const Item& item, const Projection& projection) {
    // Object space to screen, as the physics places a shape: scale, turn, move.
    const GameObject& object = *item.object;
    const Vec3 position = object.Position();
    const float radians = ZDegrees(object.Rotation()) * std::numbers::pi_v<float> / 180.0f;
    const Vec3 scale = object.LossyScale();
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Vec2 base = projection.origin + projection.perX * (position.x - projection.eye.x) +
                      projection.perY * (position.y - projection.eye.y);
    // Where one unit along the object's own x axis lands on the screen. At 90 degrees c is 0 and s
    // is 1, so it becomes perY times the scale: local x points along world y.
    const Vec2 column0 = (projection.perX * c + projection.perY * s) * scale.x;
    const Vec2 column1 = (projection.perY * c - projection.perX * s) * scale.y;
    auto place = [&](Vec2 local) { return base + column0 * local.x + column1 * local.y; };

    m_shapes.clear();
    m_shapePoints.clear();
    // Only the colliders come from the source; position, turn and scale remain this object's.
    // Without a source its own colliders are used.
    const GameObject* source = item.renderer->shapeSource.Get();
    for (const ShapeSource& shape : ShapesOf(*item.found, source ? *source : object)) {
        // Shapes refer to their points by index, because m_shapePoints may move in memory while it
        // grows.
        const auto first = static_cast<std::uint32_t>(m_shapePoints.size());
        if (const BoxCollider2D* box = shape.box) {
            const Vec2 half = box->Size() * 0.5f;
            for (Vec2 corner :
                 {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
                m_shapePoints.push_back(place(box->Offset() + corner));
            }
            m_shapes.push_back({first, 4, false, {}, {}, {}});
        } else if (const PolygonCollider2D* polygon = shape.polygon) {
            // Fewer than three points enclose no area, so nothing is added for them.
            if (polygon->Points().size() < 3) continue;
            for (Vec2 p : polygon->Points()) m_shapePoints.push_back(place(p + polygon->Offset()));
            m_shapes.push_back({first, static_cast<std::uint32_t>(polygon->Points().size()), false, {}, {}, {}});
        } else if (const CircleCollider2D* circle = shape.circle) {
            // A circle stays round under uneven scale by taking the larger factor, with signs
            // dropped for mirrored objects: radius 0.5 at scale (2, -3) gives 1.5.
            const float radius = circle->Radius() * std::fmax(std::fabs(scale.x), std::fabs(scale.y));
            if (!(radius > 0.0f)) continue;
            // The axes leave out the object's rotation, which does not change how a circle looks;
            // they follow the projection, so unequal perX and perY give an ellipse.
            m_shapes.push_back(
                {first, 0, true, place(circle->Offset()), projection.perX * radius, projection.perY * radius});
        }
    }
}

void SceneRenderer::AddShadows() {
    const detail::Rgba shade{0, 0, 0, kShadowAlpha};
    for (const Shape& shape : m_shapes) {
        if (shape.isCircle) {
            // The offset is added after projection, so the shadow falls the same number of pixels
            // away at any zoom.
            AddCircle(shape.centre + kShadowOffset, shape.axisX, shape.axisY, shade, {kShadowSoftness, 0.0f});
        } else {
            m_scratch.clear();
            for (std::uint32_t i = 0; i < shape.count; ++i)
                m_scratch.push_back(m_shapePoints[shape.first + i] + kShadowOffset);
            m_list.AddConvex(m_scratch, shade, {kShadowSoftness, 0.0f});
        }
    }
}

void SceneRenderer::AddOutlines(float width, detail::Rgba color) {
    const detail::Finish edge{edgeFeather, 0.0f};
    for (const Shape& shape : m_shapes) {
        if (shape.isCircle) {
            auto grown = [&](Vec2 axis) {
                const float length = Length(axis);
                // Lengthens the axis by `width` pixels: length 20 and width 2 give a factor of 1.1
                // and so 22. An axis of length zero is kept, as it has no direction and would
                // divide by zero.
                return length > 0.0f ? axis * ((length + width) / length) : axis;
            };
            AddCircle(shape.centre, grown(shape.axisX), grown(shape.axisY), color, edge);
        } else {
            m_scratch.clear();
            // The outline is a larger filled copy of the shape; the face added later at true size
            // covers its middle and leaves the rim showing.
            detail::GrowConvex({m_shapePoints.data() + shape.first, shape.count}, width, m_scratch);
            m_list.AddConvex(m_scratch, color, edge);
        }
    }
}

void SceneRenderer::AddObject(const Item& item, const Projection& projection) {
    const Look look = LookOf(item);
    PlaceShapes(item, projection);
    // The list is painted in the order it is filled, so the shadows must go in before the outlines
    // and faces they lie beneath.
    if (item.renderer->shadow) AddShadows();
    // Outlines of all the object's shapes first, so that none covers a fill of the same object.
    if (look.outlineWidth > 0.0f) AddOutlines(look.outlineWidth, look.outline);
    const detail::Finish face{edgeFeather, std::clamp(item.renderer->shade, 0.0f, 1.0f)};
    for (const Shape& shape : m_shapes) {
        if (shape.isCircle) {
            AddCircle(shape.centre, shape.axisX, shape.axisY, look.fill, face);
        } else {
            m_list.AddConvex({m_shapePoints.data() + shape.first, shape.count}, look.fill, face);
        }
    }
}

void SceneRenderer::AddCircle(Vec2 centre, Vec2 axisX, Vec2 axisY, detail::Rgba color, detail::Finish finish) {
    // Shares m_scratch with AddShadows and AddOutlines, so a caller must not keep points there
    // across this call.
    m_scratch.clear();
    for (Vec2 u : detail::UnitCircle(std::fmax(Length(axisX), Length(axisY)))) {
        // Maps the unit circle onto the two axes: (1, 0) lands at centre + axisX and (0, 1) at
        // centre + axisY.
        m_scratch.push_back(centre + axisX * u.x + axisY * u.y);
    }
    m_list.AddConvex(m_scratch, color, finish);
}

}  // namespace Engine
