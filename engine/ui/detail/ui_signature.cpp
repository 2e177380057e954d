/*
 * Writes down what a frame of UI would draw as a run of words and one joined string, cut into
 * parts, and compares two such records to find the rectangles to draw again. Begin starts a
 * record, then Canvas comes before the graphics of its canvas, since it sets the scale that turns
 * their boxes into view pixels. Canvas and the paint methods open a part first and append its
 * values after. ChangedAreas pairs the parts of two records, gathers the bounds of those that
 * differ, then merges and widens these until nothing more changes.
 */
#include "engine/ui/detail/ui_signature.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_emitter.h"

namespace Engine::detail {
namespace {

std::uint32_t Packed(Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

// Particles move every frame: a frame that has any matches no other.
std::uint64_t g_moving = 0;

}  // namespace

// A soft edge reaches this far past a graphic's box, view pixels.
constexpr float kEdge = 2.0f;

// The three lists are emptied together because each part holds offsets into the other two. The
// scale stays as it was until Canvas sets it.
void UiSignature::Begin() {
    m_words.clear();
    m_strings.clear();
    m_parts.clear();
}

void UiSignature::Canvas(float scale) {
    BeginPart(0.0f, 0.0f, 0.0f, 0.0f, false, true);
    m_scale = scale;
    // The first word of a part tells its kind: 0 a canvas, 1 an image, 2 a text, 3 particles. The
    // scale follows as a word, so a changed scale makes this whole-layer part differ.
    Add(std::uint32_t{0});
    Add(scale);
}

void UiSignature::BeginPart(float top, float bottom, float left, float right, bool paints, bool whole) {
    // The present ends of the words and strings become the part's start, so this must run before
    // the part's first Add.
    m_parts.push_back({static_cast<std::uint32_t>(m_words.size()), static_cast<std::uint32_t>(m_strings.size()), top,
                       bottom, left, right, paints, whole});
}

bool UiSignature::SamePart(const UiSignature& other, std::size_t mine, std::size_t theirs) const {
    // A part stores only its start: it ends where the next one starts, or at the end of the list
    // for the last.
    auto range = [](const auto& parts, std::size_t at, auto Part::*field, std::size_t total) {
        const std::size_t begin = parts[at].*field;
        const std::size_t end = at + 1 < parts.size() ? parts[at + 1].*field : total;
        return std::pair{begin, end};
    };
    const auto [w0, w1] = range(m_parts, mine, &Part::word, m_words.size());
    const auto [v0, v1] = range(other.m_parts, theirs, &Part::word, other.m_words.size());
    const auto [s0, s1] = range(m_parts, mine, &Part::string, m_strings.size());
    const auto [t0, t1] = range(other.m_parts, theirs, &Part::string, other.m_strings.size());
    return w1 - w0 == v1 - v0 && s1 - s0 == t1 - t0 &&
           std::equal(m_words.begin() + w0, m_words.begin() + w1, other.m_words.begin() + v0) &&
           std::string_view(m_strings).substr(s0, s1 - s0) == std::string_view(other.m_strings).substr(t0, t1 - t0);
}

namespace {

using Area = UiSignature::Area;

// Bounds are half-open, so areas that only touch, such as rows [0, 5) and [5, 9), do not overlap
// and stay apart.
bool Overlap(const Area& a, const Area& b) {
    return a.top < b.bottom && b.top < a.bottom && a.left < b.right && b.left < a.right;
}

bool Inside(const Area& inner, const Area& outer) {
    return inner.top >= outer.top && inner.bottom <= outer.bottom && inner.left >= outer.left &&
           inner.right <= outer.right;
}

void Join(Area& into, const Area& other) {
    into.top = std::min(into.top, other.top);
    into.bottom = std::max(into.bottom, other.bottom);
    into.left = std::min(into.left, other.left);
    into.right = std::max(into.right, other.right);
}

// Joins the areas that overlap until none do; empty ones go.
void JoinOverlapping(std::vector<Area>& areas) {
    std::erase_if(areas, [](const Area& a) { return a.top >= a.bottom || a.left >= a.right; });
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size();) {
                if (!Overlap(areas[i], areas[j])) {
                    ++j;
                    continue;
                }
                Join(areas[i], areas[j]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                // The grown area may now reach one already passed over, so another pass is needed.
                // After an erase j stays put, as the next area has moved into its place.
                again = true;
            }
        }
    }
}

}  // namespace

// Rounds outwards, so a partly touched pixel counts: top 8.25 and bottom 32.25 give rows [8, 33).
// Clamping happens before the cast because a text's sides of 1e30 do not fit an int. A part wholly
// off the layer comes out empty.
UiSignature::Area UiSignature::AreaOf(const Part& p, int width, int height) {
    auto clamp = [](float v, int most) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(most))); };
    const int top = clamp(std::floor(p.top), height);
    const int left = clamp(std::floor(p.left), width);
    return Area{top, std::max(top, clamp(std::ceil(p.bottom), height)), left,
                std::max(left, clamp(std::ceil(p.right), width))};
}

UiSignature::Pairing UiSignature::Pair(const UiSignature& was, const UiSignature& now) {
    Pairing p;
    const std::size_t n = was.m_parts.size();
    const std::size_t m = now.m_parts.size();
    p.shorter = std::min(n, m);
    p.extra = std::max(n, m) - p.shorter;
    p.wasLonger = n > m;
    p.split = p.shorter;
    if (p.extra == 0) return p;
    // The split that leaves the fewest pairs differing.
    std::size_t tailDiffering = 0;
    // Starts with split 0, where every pair is matched from the end. Each step of the loop below
    // moves one pair from the tail count to the head count, so all splits are tried in one pass.
    // For A B C becoming A X B C, split 0 leaves one pair differing and split 1 none, which makes
    // X the extra part.
    for (std::size_t i = 0; i < p.shorter; ++i) tailDiffering += p.Same(was, now, i, true) ? 0 : 1;
    std::size_t headDiffering = 0;
    std::size_t fewest = tailDiffering;
    p.split = 0;
    for (std::size_t s = 1; s <= p.shorter; ++s) {
        headDiffering += p.Same(was, now, s - 1, false) ? 0 : 1;
        tailDiffering -= p.Same(was, now, s - 1, true) ? 0 : 1;
        if (headDiffering + tailDiffering < fewest) {
            fewest = headDiffering + tailDiffering;
            p.split = s;
        }
    }
    return p;
}

// On false, `areas` may hold some areas already taken and means nothing. Equal signatures give
// true and no areas.
bool UiSignature::ChangedAreas(const UiSignature& was, const UiSignature& now, int width, int height,
                               std::vector<Area>& areas) {
    areas.clear();
    const Pairing pairing = Pair(was, now);
    auto take = [&](const Part& part) {
        if (part.whole) return false;
        areas.push_back(AreaOf(part, width, height));
        return true;
    };
    for (std::size_t i = 0; i < pairing.shorter; ++i) {
        const bool tail = i >= pairing.split;
        if (pairing.Same(was, now, i, tail)) continue;
        // Both places are needed: the old one to remove what was drawn there, the new one to draw
        // it.
        if (!take(was.m_parts[pairing.Was(i, tail)]) || !take(now.m_parts[pairing.Now(i, tail)])) return false;
    }
    const UiSignature& longer = pairing.wasLonger ? was : now;
    for (std::size_t i = pairing.split; i < pairing.split + pairing.extra; ++i) {
        if (!take(longer.m_parts[i])) return false;
    }
    // Joined; then every painting graphic that an area cuts is taken in whole, and again, until
    // none is cut.
    for (bool grew = true; grew;) {
        JoinOverlapping(areas);
        grew = false;
        for (const UiSignature* side : {&was, &now}) {
            for (const Part& part : side->m_parts) {
                if (!part.paints) continue;
                // Clamped to the layer just as the areas are; otherwise a graphic hanging over the
                // layer's edge could never lie inside one.
                const Area span = AreaOf(part, width, height);
                for (Area& a : areas) {
                    if (!Overlap(span, a) || Inside(span, a)) continue;
                    // An area of rows [10, 20) cut by a graphic on rows [15, 30) grows to [10,
                    // 30). That can make it overlap another area or cut another graphic, hence the
                    // next round. It ends because areas only grow or merge within the layer.
                    Join(a, span);
                    grew = true;
                }
            }
        }
    }
    return true;
}

void UiSignature::Add(float value) {
    std::uint32_t bits;  // memcpy rather than std::bit_cast: the web toolchain's libc++ lacks it
    std::memcpy(&bits, &value, sizeof bits);
    m_words.push_back(bits);
}

void UiSignature::Add(const std::string& text) {
    // The length goes among the words because strings are stored without separators: "ab", "c" and
    // "a", "bc" join to the same text but differ in their lengths.
    Add(static_cast<std::uint32_t>(text.size()));
    m_strings += text;
}

void UiSignature::AddFrame(const UiFrame& frame) {
    for (float v : {frame.origin.x, frame.origin.y, frame.scale.x, frame.scale.y, frame.size.x, frame.size.y,
                    frame.pivot.x, frame.pivot.y}) {
        Add(v);
    }
}

void UiSignature::PaintImage(const Image& image, const UiFrame& frame) {
    const UiBox box = frame.Box();
    // Shapes and fills are drawn pixel for pixel the same when clipped; a picture is scaled.
    BeginPart(box.y * m_scale - kEdge, (box.y + box.height) * m_scale + kEdge, box.x * m_scale - kEdge,
              (box.x + box.width) * m_scale + kEdge, !image.texture.empty() && image.DrawColor().a != 0 && box.width > 0.0f && box.height > 0.0f);
    Add(std::uint32_t{1});
    AddFrame(frame);
    Add(Packed(image.DrawColor()));
    Add(static_cast<std::uint32_t>(image.shape));
    Add(image.cornerRadius);
    Add(static_cast<std::uint32_t>(image.fillMethod));
    Add(image.fillAmount);
    Add(image.texture);
}

void UiSignature::PaintText(const Text& text, const UiFrame& frame) {
    // A line is placed by its box but may stand out of it by up to its own height.
    const UiBox box = frame.Box();
    // The margin is twice the font size, and a vertical scale below 1 does not shrink it: size 16
    // gives 32 canvas pixels above and below at scale 1 or 0.5, and 64 at scale 2.
    const float line = text.fontSize * std::fmax(std::fabs(frame.scale.y), 1.0f) * 2.0f;
    // Unscaled, a line is copied glyph for glyph, clipped or not; scaled, it is stretched.
    const bool scaled = std::fabs(frame.scale.x) != 1.0f || std::fabs(frame.scale.y) != 1.0f || m_scale != 1.0f;
    // Aligned and unwrapped, a line may stand out of its box sideways by any length: it is taken
    // as reaching across the whole layer.
    BeginPart((box.y - line) * m_scale - kEdge, (box.y + box.height + line) * m_scale + kEdge, -1e30f, 1e30f,
              scaled && text.DrawColor().a != 0 && !text.text.empty());
    Add(std::uint32_t{2});
    AddFrame(frame);
    Add(Packed(text.DrawColor()));
    Add(text.fontSize);
    Add(static_cast<std::uint32_t>(text.bold));
    Add(static_cast<std::uint32_t>(text.horizontalAlign));
    Add(static_cast<std::uint32_t>(text.verticalAlign));
    Add(text.text);
}

void UiSignature::PaintParticles(const UiParticleEmitter& emitter, const UiFrame& /*frame*/) {
    // An emitter without particles writes no part, so it does not keep two frames from matching.
    if (emitter.Particles().empty()) return;
    BeginPart(0.0f, 0.0f, 0.0f, 0.0f, true, true);
    Add(std::uint32_t{3});
    // A fresh count for each part means it equals no earlier one, so ChangedAreas returns false
    // whenever either frame has particles. Both halves of the 64-bit count are written, as a word
    // holds 32 bits.
    ++g_moving;
    Add(static_cast<std::uint32_t>(g_moving));
    Add(static_cast<std::uint32_t>(g_moving >> 32));
}

}  // namespace Engine::detail
