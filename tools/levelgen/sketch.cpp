/*
 * Draws a level as a row of flat-coloured panels and saves them as one PNG. For each panel the
 * level is first flattened into a back-to-front list of placed shapes, and every pixel is then
 * tested against that list and blended in order. Colours come from the materials file, looked up
 * by material name. The shapes point into the level's collider lists instead of copying them, so
 * the level must stay alive and unchanged while a panel is painted.
 */
#include "tools/levelgen/sketch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <map>

#include "engine/materials_file.h"
#include "tools/levelgen/geometry.h"
#include "tools/levelgen/scene_kit.h"

namespace Zorvik::Brikolt::LevelGen {

using namespace Zorvik::Brikolt;

namespace {

constexpr int kPixelsPerUnit = 40;
// 2 * 2.7 * 40 gives 216 pixels across, and the height below works out at 384.
constexpr int kPanelWidth = static_cast<int>(2 * kViewHalfWidth * kPixelsPerUnit);
constexpr int kPanelHeight = static_cast<int>(2 * kViewHalfHeight * kPixelsPerUnit);
constexpr int kGutter = 6;

using Rgb = std::array<std::uint8_t, 3>;

struct Placed {
    const std::vector<ColliderData>* colliders;
    Engine::Vec2 position;
    float radians;
    Rgb colour;
    float opacity;
};

bool Covers(const Placed& shape, Engine::Vec2 world) {
    // The full qualification matters: the plain name would find this overload first, which hides
    // the one in the enclosing namespace.
    return Zorvik::Brikolt::LevelGen::Covers(*shape.colliders, shape.position, shape.radians, world);
}

float Radians(Engine::Quat q) { return Engine::ZDegrees(q) * 3.14159265f / 180.0f; }

using Colours = std::map<std::string, Rgb>;

Rgb ColourOf(const Colours& colours, const std::string& name) {
    auto found = colours.find(name);
    // A material missing from the file shows as light grey instead of failing the sketch.
    return found != colours.end() ? found->second : Rgb{200, 200, 200};
}

// What one panel shows, bottom first: the static parts, the fail zones, the targets faintly, then
// the pieces where the panel has them.
std::vector<Placed> PanelShapes(const LevelData& level, const SketchPanel& panel, const Colours& colours) {
    std::vector<Placed> shapes;
    for (const auto& part : level.staticParts) {
        shapes.push_back({&part.colliders,
                          {part.pose.position.x, part.pose.position.y},
                          Radians(part.pose.rotation),
                          ColourOf(colours, part.material),
                          1.0f});
    }
    for (const auto& zone : level.failZones) {
        shapes.push_back({&zone.colliders,
                          {zone.pose.position.x, zone.pose.position.y},
                          Radians(zone.pose.rotation),
                          ColourOf(colours, "FailZone"),
                          0.6f});
    }
    // Targets and their position lists pair up by index, so the loop stops at the shorter of the
    // two.
    for (std::size_t t = 0; t < level.targetProps.size() && t < level.targetPositions.size(); ++t) {
        for (const auto& piece : level.pieces) {
            if (piece.propIndex != level.targetProps[t]) continue;
            // A target with several allowed poses gets one ghost for each.
            for (const auto& pose : level.targetPositions[t].positionList) {
                shapes.push_back({&piece.colliders,
                                  {pose.position.x, pose.position.y},
                                  Radians(pose.rotation),
                                  ColourOf(colours, piece.activeMaterial),
                                  0.3f});
            }
        }
    }
    for (const auto& piece : level.pieces) {
        Engine::Vec2 at{piece.pose.position.x, piece.pose.position.y};
        float radians = Radians(piece.pose.rotation);
        // There is no early exit, so if a piece has two poses in the panel the last one wins.
        for (const auto& pose : panel.poses) {
            if (pose.propIndex != piece.propIndex) continue;
            at = {pose.position.x, pose.position.y};
            radians = Radians(pose.rotation);
        }
        // A panel without poses is the starting layout, the only one where sleeping pieces wear
        // their disabled material.
        const std::string& material =
            piece.isInSleepingState && panel.poses.empty() ? piece.disabledMaterial : piece.activeMaterial;
        shapes.push_back({&piece.colliders, at, radians, ColourOf(colours, material), 1.0f});
    }
    return shapes;
}

// Fills the panel whose left edge is at x0, one sample per pixel, blending every shape that covers it.
void PaintPanel(SDL_Surface* surface, int x0, const std::vector<Placed>& shapes) {
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int py = 0; py < kPanelHeight; ++py) {
        for (int px = 0; px < kPanelWidth; ++px) {
            // Samples at the pixel's centre and flips y, since rows run downwards: pixel (0, 0) is
            // world (-2.6875, 4.7875).
            Engine::Vec2 world{(px + 0.5f) / kPixelsPerUnit - kViewHalfWidth,
                               kViewHalfHeight - (py + 0.5f) / kPixelsPerUnit};
            // Rows are stepped by pitch, which may include padding beyond width * 3.
            std::uint8_t* out = pixels + py * surface->pitch + (x0 + px) * 3;
            float rgb[3] = {235, 232, 222};
            for (const Placed& shape : shapes) {
                if (!Covers(shape, world)) continue;
                // Each shape mixes over what lies beneath, so list order decides what stays
                // visible; an opacity of 1 replaces the colour entirely.
                for (int k = 0; k < 3; ++k) rgb[k] = rgb[k] * (1 - shape.opacity) + shape.colour[k] * shape.opacity;
            }
            for (int k = 0; k < 3; ++k) out[k] = static_cast<std::uint8_t>(rgb[k]);
        }
    }
}

}  // namespace

bool WriteSketch(const LevelData& level, const std::vector<SketchPanel>& panels, const std::filesystem::path& file,
                 std::string& error) {
    auto materials = Engine::LoadMaterials(error);
    if (!materials) return false;
    Colours colours;
    for (const auto& m : *materials) colours[m.name] = m.color;

    const int width = static_cast<int>(panels.size()) * (kPanelWidth + kGutter);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, kPanelHeight, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    // Dark grey everywhere first; it remains visible only in the gutters, including the one after
    // the last panel.
    for (int i = 0; i < surface->h * surface->pitch; ++i) pixels[i] = 40;
    for (std::size_t panel = 0; panel < panels.size(); ++panel) {
        PaintPanel(surface, static_cast<int>(panel) * (kPanelWidth + kGutter), PanelShapes(level, panels[panel], colours));
    }
    bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    // The message is read before the surface is freed, which happens whether or not saving worked.
    if (!written) error = IMG_GetError();
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace Zorvik::Brikolt::LevelGen
