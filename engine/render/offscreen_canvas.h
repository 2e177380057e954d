#pragma once
// A picture drawn without a window: SDL's software renderer on a 32-bit surface. Needs no video
// driver (works under SDL_VIDEODRIVER=dummy or offscreen); backs screenshots and benchmarks.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/render_target.h"
#include "engine/render/sdl_handles.h"

namespace Engine {

class OffscreenCanvas : public RenderTarget {
public:
    /// How the scene reaches the pixels.
    enum class ScenePath {
        Direct,    ///< painted straight into the surface (fast)
        Geometry,  ///< through SDL_RenderGeometry, as a window's renderer draws it
    };
    struct Settings {
        int width = 540;   ///< pixels
        int height = 960;  ///< pixels
        ScenePath path = ScenePath::Direct;
    };

    /// A canvas, or nullptr with `error` filled with one line.
    [[nodiscard]] static std::unique_ptr<OffscreenCanvas> Create(std::string& error, Settings settings);
    [[nodiscard]] static std::unique_ptr<OffscreenCanvas> Create(std::string& error) {
        return Create(error, Settings{});
    }

    [[nodiscard]] SDL_Renderer* Renderer() override;
    [[nodiscard]] int ViewWidth() const override { return m_surface->w; }
    [[nodiscard]] int ViewHeight() const override { return m_surface->h; }
    [[nodiscard]] SDL_Surface* DirectPixels() override;

    /// Ends the frame: everything queued lands in the pixels, which are then the presented frame.
    void Present();
    /// Red, green, blue of one pixel of the last presented frame; black outside the picture.
    [[nodiscard]] std::array<std::uint8_t, 3> PixelAt(int x, int y) const;
    /// Writes the last presented frame as a PNG. Fails (with one line in `error`) when nothing
    /// was presented yet, when a frame is being drawn, or when the file cannot be written.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
    OffscreenCanvas(SdlSurfaceHandle surface, SdlRendererHandle renderer, ScenePath path);

    SdlSurfaceHandle m_surface;
    SdlRendererHandle m_renderer;  // draws into m_surface: goes first
    ScenePath m_path;
    bool m_presented = false;  // a frame was presented
    bool m_frameOpen = false;  // drawing started since the last present
};

}  // namespace Engine
