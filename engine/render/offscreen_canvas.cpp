/*
 * Draws frames into an SDL surface in memory, reads their pixels back and writes them out as PNG.
 * Create makes the surface first and then the software renderer that draws into it. Asking for the
 * renderer or the direct pixels opens a frame, and Present closes it; SavePng refuses until a
 * frame has been presented and none is open.
 */
#include "engine/render/offscreen_canvas.h"

#include <SDL_image.h>

#include <cstring>
#include <string>

#include "engine/store/atomic_file.h"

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
    SdlRendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = std::string("offscreen canvas: no software renderer: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<OffscreenCanvas>(
        new OffscreenCanvas(std::move(surface), std::move(renderer), settings.path));
}

SDL_Renderer* OffscreenCanvas::Renderer() {
    // Asking for the renderer already counts as drawing, so SavePng fails from here until the next
    // Present.
    m_frameOpen = true;
    return m_renderer.get();
}

SDL_Surface* OffscreenCanvas::DirectPixels() {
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
    // The pitch is the length of a row in bytes and may exceed four times the width. With a pitch
    // of 2160, pixel (2, 1) starts at byte 2160 + 8 = 2168.
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    std::uint32_t value;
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
    // Encoded in memory, then written as every file of the game is: whole or not at all, and
    // never through a link left at the name.
    std::string png;
    // A stream of our own, because the size of the PNG is not known beforehand: its write appends
    // to `png`, which grows as needed.
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) {
        error = file.string() + ": cannot be written (" + SDL_GetError() + ")";
        return false;
    }
    sink->hidden.unknown.data1 = &png;
    // The stream runs forward only: size and seek answer -1, and read yields nothing.
    sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
    sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of items written, not bytes; fewer than `count` would read as a
        // failed write.
        return count;
    };
    sink->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    // The 1 lets SDL_image close the stream when done, which frees it through the close above;
    // freeing it here as well would be a double free.
    if (IMG_SavePNG_RW(m_surface.get(), sink, 1) != 0) {
        error = file.string() + ": cannot be written (" + IMG_GetError() + ")";
        return false;
    }
    return WriteFileAtomically(file, png, error);
}

}  // namespace Engine
