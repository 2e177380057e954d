#include "engine/render/detail/surface_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Engine::detail {
namespace {

std::uint32_t* RowOf(std::uint8_t* pixels, int pitch, int y) {
    return reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
}

// Four pixels, moved as one 16-byte store (memcpy of a fixed size becomes one wide move).
struct Quad {
    std::uint32_t pixels[4];
};

void Put(std::uint32_t* at, const Quad& quad) { std::memcpy(at, &quad, sizeof quad); }

// A frame is thousands of stretches of every length, and a branch that guesses wrong at a
// stretch's end costs as much as a dozen stores. So a stretch of 8 or more goes in blocks of 8
// (which the compiler turns into wide stores even at -O2; a plain fill stays one pixel per
// store there), then its last 8 pixels again in two stores, whatever was left over; one of 4
// to 7 in two stores that may overlap.
void FillRun(std::uint32_t* p, int n, std::uint32_t value) {
    const Quad quad{{value, value, value, value}};
    if (n >= 8) {
        std::uint32_t* const end = p + n;
        for (; n >= 8; n -= 8, p += 8) {
            for (int k = 0; k < 8; ++k) p[k] = value;
        }
        Put(end - 8, quad);
        Put(end - 4, quad);
        return;
    }
    if (n >= 4) {
        Put(p, quad);
        Put(p + n - 4, quad);
        return;
    }
    for (; n > 0; --n) *p++ = value;
}

// Copies `n` pixels the same way; a long copy is the library's, which moves more at a time.
void CopyRun(std::uint32_t* to, const std::uint32_t* from, int n) {
    auto quadAt = [from](int i) {
        Quad quad;
        std::memcpy(&quad, from + i, sizeof quad);
        return quad;
    };
    if (n >= 64) {
        std::memcpy(to, from, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        return;
    }
    if (n >= 8) {
        for (int i = 0; i + 8 <= n; i += 8) {
            Put(to + i, quadAt(i));
            Put(to + i + 4, quadAt(i + 4));
        }
        Put(to + n - 8, quadAt(n - 8));
        Put(to + n - 4, quadAt(n - 4));
        return;
    }
    if (n >= 4) {
        Put(to, quadAt(0));
        Put(to + n - 4, quadAt(n - 4));
        return;
    }
    for (int i = 0; i < n; ++i) to[i] = from[i];
}

// Each 16-bit lane (at most 255 * 255 + 127) divided by 255, rounding down: exact there.
std::uint32_t Div255(std::uint32_t lanes) {
    return ((lanes + 0x00010001u + ((lanes >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Mixes one colour over pixels at its opacity (1..254): a shadow or a sheen, rounded as one
// channel at a time through SDL_GetRGB and SDL_MapRGB would be.
class Mixer {
public:
    Mixer() = default;
    Mixer(Rgba color, const SDL_PixelFormat& format)
        : m_format(&format),
          m_color(color),
          m_lanes(format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0 &&
                  (1u << format.Rshift | 1u << format.Gshift | 1u << format.Bshift) == (1u << 0 | 1u << 8 | 1u << 16)) {
        if (!m_lanes) return;
        const std::uint32_t a = color[3];
        const std::uint32_t over = SDL_MapRGB(&format, color[0], color[1], color[2]);
        m_keep = 255u - a;
        m_overLow = (over & 0x00FF00FFu) * a + 0x007F007Fu;
        m_overHigh = ((over >> 8) & 0x00FF00FFu) * a + 0x007F007Fu;
        m_alpha = format.Amask;
    }

    /// What `under` becomes.
    [[nodiscard]] std::uint32_t operator()(std::uint32_t under) const {
        if (m_lanes) {
            // Eight bits a channel in the low three bytes: two channels at once in 16-bit lanes.
            const std::uint32_t low = Div255((under & 0x00FF00FFu) * m_keep + m_overLow);
            const std::uint32_t high = Div255(((under >> 8) & 0x00FF00FFu) * m_keep + m_overHigh);
            return low | ((high << 8) & 0x0000FF00u) | m_alpha;
        }
        Uint8 r, g, b;
        SDL_GetRGB(under, m_format, &r, &g, &b);
        const unsigned a = m_color[3];
        auto mix = [a](unsigned u, unsigned o) { return static_cast<Uint8>((o * a + u * (255u - a) + 127u) / 255u); };
        return SDL_MapRGB(m_format, mix(r, m_color[0]), mix(g, m_color[1]), mix(b, m_color[2]));
    }

private:
    const SDL_PixelFormat* m_format = nullptr;
    Rgba m_color{};
    bool m_lanes = false;
    std::uint32_t m_keep = 0, m_overLow = 0, m_overHigh = 0, m_alpha = 0;
};

// Mixes over `n` pixels as they are.
void BlendRun(std::uint32_t* p, int n, const Mixer& mix) {
    if (n <= 0) return;
    // A shadow mostly falls on one flat colour: the last pixel's mix is kept.
    std::uint32_t under = *p;
    std::uint32_t mixed = mix(under);
    for (; n > 0; --n, ++p) {
        if (*p != under) {
            under = *p;
            mixed = mix(under);
        }
        *p = mixed;
    }
}

struct Raster {
    std::uint8_t* pixels;
    int pitch;  // bytes
    int width;
    int height;
};

// The background is left out under an opaque upright rectangle at least this wide: under a
// narrower one, painting the pixels twice costs less than the two stretches more it makes.
constexpr int kLeaveOutAtLeast = 64;

// First pixel whose centre is at or past `edge`.
int FirstCentreAtOrAfter(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// One side of a convex polygon from its top point to its bottom point, walked row by row.
class Chain {
public:
    Chain(const Vec2* points, int count, int top, int bottom, int step)
        : m_points(points), m_count(count), m_bottom(bottom), m_step(step), m_from(top), m_to(Next(top)) {}

    /// x where this side crosses the horizontal line at `y` (rows are visited top to bottom).
    float XAt(float y) {
        while (m_from != m_bottom && m_points[m_to].y <= y && m_to != m_bottom) {
            m_from = m_to;
            m_to = Next(m_to);
        }
        const Vec2 a = m_points[m_from];
        const Vec2 b = m_points[m_to];
        const float dy = b.y - a.y;
        if (dy <= 0.0f) return b.x;
        return a.x + (b.x - a.x) * ((y - a.y) / dy);
    }

private:
    int Next(int i) const { return (i + m_step + m_count) % m_count; }

    const Vec2* m_points;
    int m_count;
    int m_bottom;
    int m_step;
    int m_from;
    int m_to;
};

// The runs of one row at a time, rows visited top to bottom.
class RowRuns {
public:
    explicit RowRuns(std::span<const CoverRun> runs) : m_runs(runs) {}

    std::span<const CoverRun> At(int y) {
        while (m_at < m_runs.size() && m_runs[m_at].y < y) ++m_at;
        std::size_t end = m_at;
        while (end < m_runs.size() && m_runs[end].y == y) ++end;
        const std::span<const CoverRun> row = m_runs.subspan(m_at, end - m_at);
        m_at = end;
        return row;
    }

private:
    std::span<const CoverRun> m_runs;
    std::size_t m_at = 0;
};

// A layer's stretches on one row: what it covers, what it lays (its pieces, when it has them)
// and what it mixes.
struct LayerRow {
    std::span<const CoverRun> covered;
    std::span<const CoverRun> laid;
    std::span<const CoverRun> mixed;

    [[nodiscard]] bool Lays() const { return !laid.empty() || !mixed.empty(); }
};

// A layer's rows, top to bottom: from its row starts when it has them, else searched for.
class LayerRows {
public:
    explicit LayerRows(const CoverLayer& layer)
        : m_layer(layer),
          m_empty(layer.opaque.empty() && layer.seeThrough.empty()),
          m_pieces(!layer.pieces.empty()),
          m_laid(m_pieces ? layer.pieces : layer.opaque),
          m_covered(layer.opaque),
          m_laidSearch(m_laid),
          m_mixed(layer.seeThrough) {}

    LayerRow At(int y) {
        if (m_empty) return {};
        const std::span<const CoverRowStarts> rows = m_layer.rows;
        if (rows.empty()) return {m_covered.At(y), m_laidSearch.At(y), m_mixed.At(y)};
        const auto row = static_cast<std::size_t>(y);
        if (y < 0 || row + 1 >= rows.size()) return {};
        const CoverRowStarts& from = rows[row];
        const CoverRowStarts& to = rows[row + 1];
        const std::uint32_t laidFrom = m_pieces ? from.pieces : from.opaque;
        const std::uint32_t laidTo = m_pieces ? to.pieces : to.opaque;
        return {m_layer.opaque.subspan(from.opaque, to.opaque - from.opaque),
                m_laid.subspan(laidFrom, laidTo - laidFrom),
                m_layer.seeThrough.subspan(from.seeThrough, to.seeThrough - from.seeThrough)};
    }

private:
    const CoverLayer& m_layer;
    bool m_empty;
    bool m_pieces;  // laid in pieces (fills and copies) rather than stretch by stretch
    std::span<const CoverRun> m_laid;
    RowRuns m_covered;
    RowRuns m_laidSearch;
    RowRuns m_mixed;
};

// `over` (its colour already multiplied by its opacity) over `under`, red, green and blue
// where ARGB8888 has them: each channel o + u * (255 - alpha) / 255, rounded, at most 255;
// two channels at once in 16-bit lanes. `under`'s top byte stays.
std::uint32_t Over(std::uint32_t over, std::uint32_t under) {
    const std::uint32_t clear = 255u - (over >> 24);
    auto lanes = [clear](std::uint32_t o, std::uint32_t u) {
        const std::uint32_t sum = Div255(u * clear + 0x007F007Fu) + o;
        const std::uint32_t carry = (sum >> 8) & 0x00010001u;  // past 255: held at 255
        return (sum | (carry * 0xFFu)) & 0x00FF00FFu;
    };
    const std::uint32_t low = lanes(over & 0x00FF00FFu, under & 0x00FF00FFu);
    const std::uint32_t high = lanes((over >> 8) & 0x00FF00FFu, (under >> 8) & 0x00FF00FFu);
    return (under & 0xFF000000u) | low | ((high << 8) & 0x0000FF00u);
}

// Lays `n` pixels of a layer's see-through stream over those at `to`.
void OverRun(std::uint32_t* to, const std::uint32_t* from, int n) {
    for (int x = 0; x < n; ++x) to[x] = Over(from[x], to[x]);
}

// One write that a kept plan makes again.
struct PlannedWrite {
    enum Kind : std::uint32_t { kFill, kCopy, kBlend, kOver };
    std::uint32_t at;  // bytes from the surface's first pixel
    std::int32_t count;
    // The pixel filled; where in the layer's stream the pixels copied or laid over start; or
    // which of the plan's mixers mixes.
    std::uint32_t what;
    Kind kind;
};

// A still frame with its UI makes a few thousand writes; one that makes more than this is
// painted afresh each time rather than kept.
constexpr std::size_t kMostPlannedWrites = std::size_t{1} << 17;

}  // namespace

// The writes of a still frame, made again as they are while the frame stays the same: the
// same list, the same drawing of the layer, a surface of the same size, pitch and format.
struct FramePlan {
    enum class State {
        kNone,     // nothing remembered
        kSeen,     // a frame remembered; the next one alike keeps its writes
        kKept,     // the writes are kept
        kTooLong,  // too many writes to keep
    };

    [[nodiscard]] bool Fits(const DrawList& l, const SDL_Surface& s, const CoverLayer& c) const {
        return state != State::kNone && s.w == width && s.h == height && s.pitch == pitch &&
               s.format->format == format && c.version == layer && c.laid == laid && l.SameAs(list);
    }

    void Remember(const DrawList& l, const SDL_Surface& s, const CoverLayer& c) {
        const bool plain = c.opaque.empty() && c.seeThrough.empty() && c.pieces.empty();
        if (!CanLayOver(s) || (c.version == 0 && !plain)) {
            state = State::kNone;
            return;
        }
        state = State::kSeen;
        list = l;
        layer = c.version;
        laid = c.laid;
        width = s.w;
        height = s.h;
        pitch = s.pitch;
        format = s.format->format;
    }

    void Replay(SDL_Surface& s, const CoverLayer& c) const {
        auto* const pixels = static_cast<std::uint8_t*>(s.pixels);
        for (const PlannedWrite& w : writes) {
            auto* const at = reinterpret_cast<std::uint32_t*>(pixels + w.at);
            switch (w.kind) {
                case PlannedWrite::kFill: FillRun(at, w.count, w.what); break;
                case PlannedWrite::kCopy: CopyRun(at, c.copied.data() + w.what, w.count); break;
                case PlannedWrite::kBlend: BlendRun(at, w.count, mixers[w.what]); break;
                case PlannedWrite::kOver: OverRun(at, c.mixed.data() + w.what, w.count); break;
            }
        }
    }

    State state = State::kNone;
    DrawList list;
    std::uint64_t layer = 0;
    bool laid = false;
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::uint32_t format = 0;
    std::vector<PlannedWrite> writes;
    std::vector<Mixer> mixers;
};

namespace {

// A painting's writes, made straight into the surface.
struct PlainWrites {
    void Fill(std::uint32_t* p, int n, std::uint32_t value) { FillRun(p, n, value); }
    void Copy(std::uint32_t* to, const std::uint32_t* from, int n) { CopyRun(to, from, n); }
    void Blend(std::uint32_t* p, int n, const Mixer& mix) { BlendRun(p, n, mix); }
    void Over(std::uint32_t* to, const std::uint32_t* from, int n) { OverRun(to, from, n); }
};

// A painting's writes, made into the surface and added to a plan.
class KeptWrites {
public:
    KeptWrites(const SDL_Surface& surface, const CoverLayer& cover, FramePlan& plan);

    void Fill(std::uint32_t* p, int n, std::uint32_t value) {
        Note(PlannedWrite::kFill, p, n, value);
        FillRun(p, n, value);
    }
    void Copy(std::uint32_t* to, const std::uint32_t* from, int n) {
        Note(PlannedWrite::kCopy, to, n, static_cast<std::uint32_t>(from - m_copied));
        CopyRun(to, from, n);
    }
    void Blend(std::uint32_t* p, int n, const Mixer& mix);
    void Over(std::uint32_t* to, const std::uint32_t* from, int n) {
        Note(PlannedWrite::kOver, to, n, static_cast<std::uint32_t>(from - m_mixed));
        OverRun(to, from, n);
    }

    /// False when the plan grew past its limit and was given up.
    [[nodiscard]] bool Kept() const { return !m_overflowed; }

private:
    // Adds a write to the plan.
    void Note(PlannedWrite::Kind kind, const std::uint32_t* at, int n, std::uint32_t what);

    const std::uint8_t* m_pixels;
    const std::uint32_t* m_copied;
    const std::uint32_t* m_mixed;
    FramePlan& m_plan;
    const Mixer* m_lastMixer = nullptr;  // compared, never followed
    bool m_overflowed = false;
};

KeptWrites::KeptWrites(const SDL_Surface& surface, const CoverLayer& cover, FramePlan& plan)
    : m_pixels(static_cast<const std::uint8_t*>(surface.pixels)),
      m_copied(cover.copied.data()),
      m_mixed(cover.mixed.data()),
      m_plan(plan) {
    plan.writes.clear();
    plan.mixers.clear();
}

void KeptWrites::Blend(std::uint32_t* p, int n, const Mixer& mix) {
    if (n > 0) {
        if (&mix != m_lastMixer) {
            m_plan.mixers.push_back(mix);
            m_lastMixer = &mix;
        }
        Note(PlannedWrite::kBlend, p, n, static_cast<std::uint32_t>(m_plan.mixers.size() - 1));
    }
    BlendRun(p, n, mix);
}

void KeptWrites::Note(PlannedWrite::Kind kind, const std::uint32_t* at, int n, std::uint32_t what) {
    if (n <= 0 || m_overflowed) return;
    if (m_plan.writes.size() >= kMostPlannedWrites) {
        m_overflowed = true;
        return;
    }
    const auto offset = static_cast<std::uint32_t>(reinterpret_cast<const std::uint8_t*>(at) - m_pixels);
    m_plan.writes.push_back({offset, n, what, kind});
}

// Lays the layer's stretches of one row over `to`, pixels [0, width): fills the opaque ones
// of one colour, and takes the others' pixels from the layer's two streams as it goes.
struct LayerStreams {
    const std::uint32_t* copied;
    const std::uint32_t* mixed;

    template <class Out>
    void LayRow(Out& out, std::uint32_t* to, int width, std::span<const CoverRun> opaque,
                std::span<const CoverRun> seeThrough) {
        for (const CoverRun& run : opaque) {
            const int x0 = std::max(run.x0, 0);
            const int x1 = std::min(run.x1, width);
            if (run.color != 0) {
                if (x0 < x1) out.Fill(to + x0, x1 - x0, run.color);
                continue;
            }
            const std::uint32_t* from = copied - run.x0;
            copied += run.x1 - run.x0;
            if (x0 < x1) out.Copy(to + x0, from + x0, x1 - x0);
        }
        for (const CoverRun& run : seeThrough) {
            const std::uint32_t* from = mixed - run.x0;
            mixed += run.x1 - run.x0;
            const int x0 = std::max(run.x0, 0);
            const int x1 = std::min(run.x1, width);
            if (x0 < x1) out.Over(to + x0, from + x0, x1 - x0);
        }
    }
};

// Locks a surface that needs it for as long as it is drawn on.
class Locked {
public:
    explicit Locked(SDL_Surface& s) : m_surface(s), m_locked(SDL_MUSTLOCK(&s) && SDL_LockSurface(&s) == 0) {}
    ~Locked() {
        if (m_locked) SDL_UnlockSurface(&m_surface);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_Surface& m_surface;
    bool m_locked;
};

}  // namespace

struct SurfacePainter::Walk {
    Chain forward;
    Chain backward;
    int rowBegin;
    int rowEnd;
    bool upright;  // an axis-aligned rectangle: every row is the first row's span
    bool known;    // that span is worked out
    int x0;
    int x1;
    Rgba color;
    std::uint32_t value;  // the colour as a pixel, when opaque
    Mixer mix;            // how it mixes, when see-through
};

void SurfacePainter::Place(Walk& walk, float centre, int width) {
    // The sides of an upright rectangle are vertical inside its rows: its first row's span is
    // every row's.
    if (walk.known) return;
    const float a = walk.forward.XAt(centre);
    const float b = walk.backward.XAt(centre);
    walk.x0 = std::max(FirstCentreAtOrAfter(std::min(a, b)), 0);
    walk.x1 = std::min(FirstCentreAtOrAfter(std::max(a, b)), width);
    walk.known = walk.upright;
}

template <class Out>
void SurfacePainter::MixOverWhatIsUnder(Out& out, std::uint32_t* row, const Walk& walk, std::span<const OnRow> under,
                                        std::uint32_t background) {
    // Reading back pixels that were only just written waits for those writes to land, so the
    // mix is worked out from what painted them: the latest thing before this one on the row
    // at each stretch, or the background (left out only where something opaque comes later).
    // Under something see-through, the pixels are mixed as they are.
    const Mixer& mix = walk.mix;
    for (int x = walk.x0; x < walk.x1;) {
        int end = walk.x1;
        const OnRow* top = nullptr;
        for (std::size_t j = under.size(); j-- > 0;) {
            const OnRow& on = under[j];
            const int e0 = on.walk ? on.walk->x0 : on.x0;
            const int e1 = on.walk ? on.walk->x1 : on.x0 + on.count;
            if (e0 <= x && x < e1) {
                top = &on;
                end = std::min(end, e1);
                break;
            }
            if (e0 > x) end = std::min(end, e0);
        }
        if (top && top->walk && top->walk->color[3] != 255) {
            out.Blend(row + x, end - x, mix);
        } else {
            out.Fill(row + x, end - x, mix(!top ? background : top->walk ? top->walk->value : top->value));
        }
        x = end;
    }
}

SurfacePainter::SurfacePainter() : m_plan(std::make_unique<FramePlan>()) {}
SurfacePainter::~SurfacePainter() = default;

bool CanLayOver(const SDL_Surface& surface) {
    const SDL_PixelFormat& f = *surface.format;
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u && f.Bmask == 0x000000FFu;
}

bool LayOver(const CoverLayer& layer, SDL_Surface& surface) {
    if (!layer.laid || !CanLayOver(surface)) return false;
    const Locked locked(surface);
    LayerRows rows(layer);
    LayerStreams streams{layer.copied.data(), layer.mixed.data()};
    PlainWrites out;
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const LayerRow row = rows.At(y);
        if (row.Lays()) streams.LayRow(out, RowOf(pixels, surface.pitch, y), surface.w, row.laid, row.mixed);
    }
    return true;
}

void SurfacePainter::Paint(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover) {
    if (surface.format->BytesPerPixel != 4) return;
    const Locked locked(surface);
    // A still frame: the writes the last frame made, made again without working them out.
    FramePlan& plan = *m_plan;
    const bool alike = plan.Fits(list, surface, cover);
    if (alike && plan.state == FramePlan::State::kKept) {
        plan.Replay(surface, cover);
        ++m_replayed;
        return;
    }
    if (alike && plan.state == FramePlan::State::kSeen) {
        // The second frame alike: its writes are kept.
        KeptWrites out(surface, cover, plan);
        PaintAfresh(list, surface, cover, out);
        plan.state = out.Kept() ? FramePlan::State::kKept : FramePlan::State::kTooLong;
        return;
    }
    if (!alike) plan.Remember(list, surface, cover);
    PlainWrites out;
    PaintAfresh(list, surface, cover, out);
}

template <class Out>
void SurfacePainter::PaintAfresh(const DrawList& list, SDL_Surface& surface, const CoverLayer& cover, Out& out) {
    const Raster raster{static_cast<std::uint8_t*>(surface.pixels), surface.pitch, std::min(list.Width(), surface.w),
                        std::min(list.Height(), surface.h)};
    auto map = [&](Rgb c) { return SDL_MapRGB(surface.format, c[0], c[1], c[2]); };

    // The fast path: hard edges and flat faces; feathers and shading are the geometry path's.
    m_walks.clear();
    const std::vector<Vec2>& points = list.Points();
    for (const DrawPolygon& polygon : list.Polygons()) {
        const Vec2* first = points.data() + polygon.first;
        const int count = static_cast<int>(polygon.count);
        if (polygon.color[3] == 0) continue;
        int top = 0;
        int bottom = 0;
        for (int i = 1; i < count; ++i) {
            if (first[i].y < first[top].y) top = i;
            if (first[i].y > first[bottom].y) bottom = i;
        }
        const int rowBegin = std::max(FirstCentreAtOrAfter(first[top].y), 0);
        const int rowEnd = std::min(FirstCentreAtOrAfter(first[bottom].y), raster.height);
        if (rowBegin >= rowEnd) continue;
        bool upright = count == 4;
        for (int i = 0; upright && i < count; ++i) {
            const Vec2 a = first[i];
            const Vec2 b = first[(i + 1) % count];
            upright = a.x == b.x || a.y == b.y;
        }
        const Rgba c = polygon.color;
        m_walks.push_back({Chain(first, count, top, bottom, 1), Chain(first, count, top, bottom, -1), rowBegin, rowEnd,
                           upright, false, 0, 0, c, map({c[0], c[1], c[2]}),
                           c[3] == 255 ? Mixer() : Mixer(c, *surface.format)});
    }

    // Row by row, everything that lands on a row while it is in the cache: the background
    // (not under the cover), the polygons in order, then the layer.
    const bool clears = list.ClearsFirst();
    const std::uint32_t background = map(list.Background());
    const bool lays = cover.laid && CanLayOver(surface);
    LayerStreams streams{cover.copied.data(), cover.mixed.data()};
    LayerRows layerRows(cover);
    // What the polygons paint on the current row, in paint order, made again only where one
    // starts or ends, and the stretches that wide opaque upright rectangles among them fill,
    // which the background need not: the same on every row until the next change.
    int nextChange = 0;
    for (int y = 0; y < raster.height; ++y) {
        const float centre = static_cast<float>(y) + 0.5f;
        if (y == nextChange) {
            m_onRow.clear();
            m_solid.clear();
            nextChange = raster.height;
            for (Walk& walk : m_walks) {
                if (walk.rowBegin > y) nextChange = std::min(nextChange, walk.rowBegin);
                if (walk.rowEnd > y) nextChange = std::min(nextChange, walk.rowEnd);
                if (y < walk.rowBegin || y >= walk.rowEnd) continue;
                if (!walk.upright || walk.color[3] != 255) {
                    m_onRow.push_back({0, 0, 0, &walk});
                    continue;
                }
                // Opaque and upright: the same fill on every row till the next change.
                Place(walk, centre, raster.width);
                if (walk.x0 >= walk.x1) continue;
                m_onRow.push_back({walk.x0, walk.x1 - walk.x0, walk.value, nullptr});
                if (walk.x1 - walk.x0 >= kLeaveOutAtLeast) m_solid.push_back({y, walk.x0, walk.x1});
            }
            std::sort(m_solid.begin(), m_solid.end(), [](const CoverRun& a, const CoverRun& b) { return a.x0 < b.x0; });
        }
        std::uint32_t* const row = RowOf(raster.pixels, raster.pitch, y);
        const LayerRow layer = layerRows.At(y);
        const std::span<const CoverRun> covered = layer.covered;
        if (clears) {
            // Under the layer's cover, or else under the rectangles (rarely both on one row).
            int x = 0;
            for (const CoverRun& run : covered.empty() ? std::span<const CoverRun>(m_solid) : covered) {
                const int x0 = std::clamp(run.x0, x, raster.width);
                if (x0 > x) out.Fill(row + x, x0 - x, background);
                x = std::max(x, std::min(run.x1, raster.width));
            }
            if (x < raster.width) out.Fill(row + x, raster.width - x, background);
        }
        for (std::size_t i = 0; i < m_onRow.size(); ++i) {
            const OnRow& on = m_onRow[i];
            if (!on.walk) {
                out.Fill(row + on.x0, on.count, on.value);
                continue;
            }
            Walk& walk = *on.walk;
            Place(walk, centre, raster.width);
            const int x0 = walk.x0;
            const int x1 = walk.x1;
            if (x0 >= x1) continue;
            if (walk.color[3] == 255) {
                out.Fill(row + x0, x1 - x0, walk.value);
            } else if (clears) {
                MixOverWhatIsUnder(out, row, walk, std::span(m_onRow).first(i), background);
            } else {
                out.Blend(row + x0, x1 - x0, walk.mix);
            }
        }
        if (lays && layer.Lays()) streams.LayRow(out, row, raster.width, layer.laid, layer.mixed);
    }
}

void PaintOnSurface(const DrawList& list, SDL_Surface& surface, std::span<const CoverRun> cover) {
    SurfacePainter painter;
    painter.Paint(list, surface, {.laid = false, .opaque = cover});
}

}  // namespace Engine::detail
