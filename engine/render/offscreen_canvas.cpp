/*
 * Draws into a memory surface through SDL's software renderer, or lets the scene write the pixels
 * itself when the path is Direct. Create builds the surface, then the renderer bound to it. Asking
 * for the renderer or the pixels opens a frame and Present closes it; SavePng relies on those two
 * flags to write finished frames only.
 */
#include "engine/render/offscreen_canvas.h"

#include <cstring>

#include <SDL_image.h>

namespace Engine {

OffscreenCanvas::OffscreenCanvas(SdlSurfaceHandle surface, SdlRendererHandle renderer, ScenePath path)
    : m_surface(std::move(surface)), m_renderer(std::move(renderer)), m_path(path) {}

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::Create(std::string& error, Settings settings) {
    if (settings.width < 1 || settings.height < 1) {
        error = "offscreen canvas: size " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                " must be at least 1x1";
        return nullptr;
    }
    SdlSurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface) {
        error = std::string("offscreen canvas: no surface: ") + SDL_GetError();
        return nullptr;
    }
    // The renderer keeps pointing at the surface, so the surface must outlive it. If this step
    // fails, the handle frees the surface on return.
    SdlRendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = std::string("offscreen canvas: no software renderer: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<OffscreenCanvas>(
        new OffscreenCanvas(std::move(surface), std::move(renderer), settings.path));
}

SDL_Renderer* OffscreenCanvas::Renderer() {
    // Handing out the renderer already counts as drawing, whether or not the caller draws, so
    // SavePng refuses until the next Present.
    m_frameOpen = true;
    return m_renderer.get();
}

SDL_Surface* OffscreenCanvas::DirectPixels() {
    // With the Geometry path the null sends SceneRenderer through the renderer instead of into the
    // pixels.
    if (m_path != ScenePath::Direct) return nullptr;
    m_frameOpen = true;
    return m_surface.get();
}

void OffscreenCanvas::Present() {
    SDL_RenderPresent(m_renderer.get());
    m_presented = true;
    m_frameOpen = false;
}

std::array<std::uint8_t, 3> OffscreenCanvas::PixelAt(int x, int y) const {
    const SDL_Surface& s = *m_surface;
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return {0, 0, 0};
    // Rows are `pitch` bytes apart, which may be more than width * 4, so the row offset must not
    // be worked out from the width.
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    std::uint32_t value;
    // Copying the four bytes reads the pixel without assuming anything about alignment; the
    // surface's own format then says which bits are which channel.
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    std::array<std::uint8_t, 3> rgb{};
    SDL_GetRGB(value, s.format, &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
}

bool OffscreenCanvas::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!m_presented) {
        error = file.string() + ": no frame was presented yet";
        return false;
    }
    if (m_frameOpen) {
        error = file.string() + ": a frame is being drawn; save after presenting it";
        return false;
    }
    if (IMG_SavePNG(m_surface.get(), file.string().c_str()) != 0) {
        error = file.string() + ": cannot be written (" + IMG_GetError() + ")";
        return false;
    }
    return true;
}

}  // namespace Engine
