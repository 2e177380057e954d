#pragma once
// Draws the current runtime's scene through Camera::Main(), the same projection the pointer's
// rays use. Every active object with an enabled MeshRenderer is drawn as the shapes of its own
// 2D colliders (box, circle, convex polygon; offset, world pose and lossy scale as the physics
// sees them), filled with its material's colour. A renderer whose "_OutlineMinWidth" (its own
// override, else its material's float) is above 0 gets an outline that many view pixels wide,
// in the material's outline colour. Farther objects (larger z: the camera looks along +z) are
// drawn first; equal z in creation order. Overlays (the UI) draw after the scene. A renderer
// may borrow another object's shapes and fade towards the background (see MeshRenderer), cast
// a soft shadow, be shaded, and be lifted over the overlays (a highlight the player must see
// through a panel's dim).

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/cover_layer.h"
#include "engine/object_id.h"
#include "engine/ref.h"
#include "engine/render/detail/draw_list.h"
#include "engine/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/render_target.h"

namespace Engine {

class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class MeshRenderer;
class PolygonCollider2D;
class Runtime;
}  // namespace Engine
struct SDL_Surface;
namespace Engine {
namespace detail {
class GeometryPainter;
class SurfacePainter;
}  // namespace detail

class SceneRenderer {
public:
    /// The float property that turns an outline on; its value is the width, view pixels.
    static constexpr std::string_view kOutlineWidth = "_OutlineMinWidth";
    [[nodiscard]] static MaterialProperty OutlineWidth();
    /// What an object whose material is not in the table is filled with.
    static constexpr std::array<std::uint8_t, 3> kMissingMaterialColor{255, 0, 255};

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Width of the soft rim around every shape, view pixels (1 smooths the stairs); 0: hard
    /// edges. Shadows are always soft. The software fast path paints hard edges whatever this is.
    float edgeFeather = 0.0f;

    /// Replaces the material table; a later entry with the same name wins.
    void SetMaterials(std::vector<Material> materials);
    /// The material of this name, or nullptr.
    [[nodiscard]] const Material* FindMaterial(std::string_view name) const;

    /// Adds a drawing step that runs after the scene, in the order added. Returns its id.
    int AddOverlay(std::function<void(Painter&)> overlay);
    /// Removes an overlay; safe from inside an overlay.
    void RemoveOverlay(int id);
    /// A layer that overlay `overlay` (the UI's) lays over a direct-pixel target. There the
    /// scene asks for the layer before painting and lays it in the same pass (one pass over the
    /// pixels), and the overlay must then draw nothing. The overlays before it are run first,
    /// their shapes painted in that pass too, so they must draw only through their Painter.
    /// Without such an overlay the layer is not asked for.
    /// `shows`, when given, tells ShowsLastFrame whether that overlay would draw what it drew
    /// last (it draws other than through its Painter, so its shapes cannot be compared).
    void SetLayer(int overlay, std::function<CoverLayer(RenderTarget&)> layer,
                  std::function<bool()> shows = nullptr) {
        m_layerOverlay = overlay;
        m_layer = std::move(layer);
        m_layerShows = std::move(shows);
    }

    /// Draws one frame of the scene, then the overlays, onto `target`; does not present.
    /// Without a camera only the background (black) is drawn, and that is logged once.
    void Draw(RenderTarget& target);

    /// Whether a Draw now would put on `target` exactly what the last Draw put there: the
    /// same scene and overlay shapes, the same view, and the layer's overlay saying so too
    /// (never, when it was set without a way to tell). A window with
    /// nothing new to show need then neither draw nor present. Overlays run here into a list
    /// of their own, so they must draw only through their Painter and change nothing.
    [[nodiscard]] bool ShowsLastFrame(RenderTarget& target);

private:
    struct Found;
    // One collider a shape is drawn from: exactly one of the three is set.
    struct ShapeSource {
        const BoxCollider2D* box = nullptr;
        const PolygonCollider2D* polygon = nullptr;
        const CircleCollider2D* circle = nullptr;
    };
    struct Item {
        float z;
        std::uint64_t order;  // the object's serial: creation order
        GameObject* object;   // valid for this frame only
        const MeshRenderer* renderer;
        Found* found;  // its entry in m_found, valid for this frame only
    };
    struct Projection {
        Vec2 origin;  // screen point of the camera's position
        Vec2 perX;    // screen pixels per world metre along x
        Vec2 perY;    // screen pixels per world metre along y
        Vec3 eye;
    };
    struct Shape {
        std::uint32_t first;
        std::uint32_t count;
        bool isCircle;
        Vec2 centre;  // circles: centre and the screen images of the radius along x and y
        Vec2 axisX;
        Vec2 axisY;
    };

    // What an object is filled and outlined with.
    struct Look {
        detail::Rgba fill;
        detail::Rgba outline;
        float outlineWidth;
    };
    // A frame as ShowsLastFrame compares it: the lists drawn under and over the overlays
    // (the overlays' shapes in the first) and the view.
    struct Shown {
        detail::DrawList under;
        detail::DrawList over;
        bool hasOver = false;
        const RenderTarget* target = nullptr;  // compared, never followed
        bool valid = false;
    };

    void BuildList(int width, int height, bool overOverlays);
    // Builds the frame Draw would paint into m_checked.
    void BuildShown(RenderTarget& target);
    // Paints `list` onto `target`: straight into its pixels when it has them (with `cover`,
    // the UI's layer, laid in the same pass), else through its renderer. `alone`: nothing
    // else reaches the pixels this frame, so they hold this painting until the next.
    void Paint(RenderTarget& target, const detail::DrawList& list, const CoverLayer& cover, bool alone);
    void Collect(bool overOverlays);
    void FindRenderers(const GameObject& object);
    void AddObject(const Item& item, const Projection& projection);
    [[nodiscard]] Look LookOf(const Item& item);
    // The item's shapes on screen into m_shapes and m_shapePoints.
    void PlaceShapes(const Item& item, const Projection& projection);
    void AddShadows();
    void AddOutlines(float width, detail::Rgba color);
    struct Entry;
    [[nodiscard]] const Entry* MaterialFor(const MeshRenderer& renderer, ObjectId context);
    void AddCircle(Vec2 centre, Vec2 axisX, Vec2 axisY, detail::Rgba color, detail::Finish finish);

    // A material and its outline width, found in its floats once.
    struct Entry {
        Material material;
        float outlineWidth = 0.0f;
    };
    std::map<std::string, Entry, std::less<>> m_materials;
    std::set<std::string, std::less<>> m_reportedMaterials;
    bool m_reportedNoCamera = false;

    std::vector<std::pair<int, std::function<void(Painter&)>>> m_overlays;
    int m_nextOverlay = 1;
    bool m_drawingOverlays = false;
    int m_layerOverlay = 0;
    std::function<CoverLayer(RenderTarget&)> m_layer;
    std::function<bool()> m_layerShows;
    // The frame that a target's pixels hold, painted alone into them: the next may paint only
    // the rows that differ.
    struct Painted {
        detail::DrawList list;
        const void* pixels = nullptr;  // compared, never followed
        int width = 0;
        int height = 0;
        int pitch = 0;
        std::uint32_t format = 0;
        std::uint64_t layer = 0;  // the cover's version
        bool valid = false;
        [[nodiscard]] bool Holds(const SDL_Surface& s, const CoverLayer& cover) const;
        void Remember(const detail::DrawList& painted, const SDL_Surface& s, const CoverLayer& cover);
    };
    Painted m_painted;
    std::vector<RowSpan> m_rows;  // the rows painted again, kept for their room
    Shown m_shown;    // what the last Draw painted, as far as a ShowsLastFrame before it saw
    Shown m_checked;  // what the last ShowsLastFrame found

    // Every mesh renderer under the runtime's roots, in component order on each object, found
    // again only when a component was added or removed anywhere (or the runtime changed): a
    // renderer's pointer holds while its object lives and no component went.
    struct Found {
        ObjectRef object;
        const MeshRenderer* renderer;
        // The colliders that give the drawn shapes, in component order, and the serial of the
        // object they are on (the renderer's shape source or its own object): found again
        // only when that object changes, as no component came or went while this list lives.
        std::vector<ShapeSource> shapes{};
        std::uint64_t shapesOf = 0;
    };
    // The found entry's shape sources, found again when the shaped object changed.
    static const std::vector<ShapeSource>& ShapesOf(Found& found, const GameObject& shaped);
    std::vector<Found> m_found;
    std::uint64_t m_foundEpoch = 0;
    const Runtime* m_foundIn = nullptr;  // compared, never followed

    // Per-frame buffers, kept so that a frame allocates nothing once warmed up.
    std::vector<Item> m_items;
    std::vector<Shape> m_shapes;
    std::vector<Vec2> m_shapePoints;
    std::vector<Vec2> m_scratch;
    detail::DrawList m_list;
    Painter m_intoList{m_list};  // the overlays' painter into m_list, its scratch kept
    std::unique_ptr<detail::GeometryPainter> m_geometry;
    std::unique_ptr<detail::SurfacePainter> m_surface;
    bool m_hasLifted = false;  // some renderer of this frame draws over the overlays
};

}  // namespace Engine
