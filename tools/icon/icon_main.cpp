// Draws the game's icon at build time, in the game's own colours: a pinned coral crate over the
// ground with a ball resting beside it. Nothing is shipped as an image file.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Colour {
    std::uint8_t r, g, b;
};

// A square RGBA image, one byte per channel, stored row by row from the top and fully transparent
// at first. Colours are not premultiplied by alpha. Later fills cover earlier ones.
class Canvas {
public:
    explicit Canvas(int size) : m_size(size), m_pixels(static_cast<std::size_t>(size) * size * 4, 0) {}

    /// Blends `colour` with the given coverage (0..1) into pixel (x, y).
    void Blend(int x, int y, Colour colour, double coverage) {
        // Dropping zero coverage also keeps outAlpha above zero, so the division in mix is always
        // defined.
        if (x < 0 || y < 0 || x >= m_size || y >= m_size || coverage <= 0) return;
        coverage = std::min(coverage, 1.0);
        std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_size + x) * 4];
        const double alpha = p[3] / 255.0;
        // Standard "over" blending. Coverage 0.5 on an empty pixel gives outAlpha 0.5 and the
        // colour unchanged; on an opaque pixel outAlpha stays 1 and the two colours are averaged.
        const double outAlpha = coverage + alpha * (1 - coverage);
        auto mix = [&](std::uint8_t under, std::uint8_t over) {
            return static_cast<std::uint8_t>(
                std::lround((over * coverage + under * alpha * (1 - coverage)) / outAlpha));
        };
        p[0] = mix(p[0], colour.r);
        p[1] = mix(p[1], colour.g);
        p[2] = mix(p[2], colour.b);
        p[3] = static_cast<std::uint8_t>(std::lround(outAlpha * 255));
    }

    /// Fills every pixel whose signed distance (negative inside) is below zero, feathered over one pixel.
    template <typename Distance>
    void Fill(Colour colour, Distance distance) {
        // Distances are taken at pixel centres and must be in pixels: -0.5 gives coverage 1, 0
        // gives 0.5 and 0.5 gives 0. Deeper points exceed 1 and are clamped in Blend.
        for (int y = 0; y < m_size; ++y)
            for (int x = 0; x < m_size; ++x) Blend(x, y, colour, 0.5 - distance(x + 0.5, y + 0.5));
    }

    [[nodiscard]] int Size() const { return m_size; }
    [[nodiscard]] std::uint8_t* Data() { return m_pixels.data(); }

private:
    int m_size;
    std::vector<std::uint8_t> m_pixels;
};

// Signed distance to a square with rounded corners, where half is half its side. It measures to a
// box shrunk by radius, then takes radius off again. With centre 0, half 10 and radius 2, the
// point (13, 0) gives qx 5 and qy -8, so 5 + 0 - 2 = 3; the centre gives -8 - 2 = -10.
double RoundedBox(double x, double y, double cx, double cy, double half, double radius) {
    const double qx = std::abs(x - cx) - (half - radius);
    const double qy = std::abs(y - cy) - (half - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double Circle(double x, double y, double cx, double cy, double radius) { return std::hypot(x - cx, y - cy) - radius; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: brikolt-icon SIZE OUT.png\n");
        return 2;
    }
    // Text that is not a number becomes 0 here and is turned away by the range check.
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "brikolt-icon: size must be 16 to 1024, got '%s'\n", argv[1]);
        return 2;
    }
    // Shapes are laid out on a 256-unit grid and scaled: at size 64, s is 0.25 and the plate's
    // half side of 124 becomes 31 pixels.
    const double s = size / 256.0;
    Canvas canvas(size);
    const Colour paper{0xF6, 0xEB, 0xD9}, ground{0x5B, 0x4A, 0x3F}, coral{0xF2, 0x70, 0x5E}, cream{0xFF, 0xF4, 0xE0},
        sky{0x4F, 0xA3, 0xE0}, steel{0x8A, 0x93, 0x9E}, dark{0x3D, 0x31, 0x29};
    canvas.Fill(paper, [&](double x, double y) { return RoundedBox(x, y, 128 * s, 128 * s, 124 * s, 40 * s); });
    canvas.Fill(ground, [&](double x, double y) {
        // The larger of two distances is their intersection: inside the plate and below y = 196,
        // since y grows downwards. The ground thus keeps the plate's rounded lower corners.
        return std::max(RoundedBox(x, y, 128 * s, 128 * s, 124 * s, 40 * s), 196 * s - y);
    });
    // Slightly larger than the coral box drawn over it, so a 6-unit cream border stays visible.
    // The ball below gets its 4-unit rim the same way.
    canvas.Fill(cream, [&](double x, double y) { return RoundedBox(x, y, 104 * s, 112 * s, 58 * s, 12 * s); });
    canvas.Fill(coral, [&](double x, double y) { return RoundedBox(x, y, 104 * s, 112 * s, 52 * s, 9 * s); });
    canvas.Fill(steel, [&](double x, double y) { return Circle(x, y, 104 * s, 92 * s, 13 * s); });
    canvas.Fill(dark, [&](double x, double y) {
        // The screw's slot, turned a little so it reads as a screw head, not a coin.
        const double dx = x - 104 * s, dy = y - 92 * s, c = std::cos(0.5), si = std::sin(0.5);
        const double u = dx * c + dy * si, v = -dx * si + dy * c;
        // In the turned axes the slot is 20 by 4.4 units. At size 16 its half width is 0.1375
        // pixels, so coverage peaks at about 0.64 and the slot looks fainter.
        return std::max(std::abs(u) - 10 * s, std::abs(v) - 2.2 * s);
    });
    canvas.Fill(cream, [&](double x, double y) { return Circle(x, y, 192 * s, 170 * s, 27 * s); });
    canvas.Fill(sky, [&](double x, double y) { return Circle(x, y, 192 * s, 170 * s, 23 * s); });

    // The surface uses the canvas's memory without copying it, so the canvas must outlive it.
    // RGBA32 means the byte order R, G, B, A on any platform, matching what Blend writes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(canvas.Data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "brikolt-icon: %s\n", SDL_GetError());
        return 1;
    }
    // The result is kept so that the surface is freed on both the success and the failure path.
    const int saved = IMG_SavePNG(surface, argv[2]);
    SDL_FreeSurface(surface);
    if (saved != 0) {
        std::fprintf(stderr, "brikolt-icon: cannot write '%s': %s\n", argv[2], IMG_GetError());
        return 1;
    }
    return 0;
}
