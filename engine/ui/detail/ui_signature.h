#pragma once
// What a UI frame would draw, written down as plain values: two frames with equal signatures
// draw the same pixels, so a layer drawn for the first serves the second. Each graphic's part
// is kept with the rows it may touch, so two signatures that differ in a few graphics tell
// which rows of the layer must be drawn again.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/row_span.h"
#include "engine/ui/detail/ui_painter.h"

namespace Engine::detail {

class UiSignature final : public UiPainter {
public:
    /// Starts a new frame.
    void Begin();
    /// The next canvas's graphics are drawn at `scale` view pixels per canvas pixel.
    void Canvas(float scale);

    void PaintImage(const Image& image, const UiFrame& frame) override;
    void PaintText(const Text& text, const UiFrame& frame) override;
    void PaintParticles(const UiParticleEmitter& emitter, const UiFrame& frame) override;

    friend bool operator==(const UiSignature& a, const UiSignature& b) {
        return a.m_words == b.m_words && a.m_strings == b.m_strings;
    }

    /// A part of the layer to draw again: rows [top, bottom), columns [left, right).
    struct Area {
        int top, bottom, left, right;
        friend bool operator==(const Area&, const Area&) = default;
    };
    /// The parts of a `width` x `height` layer that must be drawn again to turn `was` into
    /// `now`, into `areas` (apart): every pixel a changed graphic touches, then or now, widened
    /// until no graphic that paints lies partly inside one (a graphic clipped by an area could
    /// then be drawn a pixel off where it was drawn whole). False when the whole layer must be:
    /// a canvas came, went or changed, particles move.
    static bool ChangedAreas(const UiSignature& was, const UiSignature& now, int width, int height,
                             std::vector<Area>& areas);

private:
    // One graphic's (or canvas's) part: where its words and strings start, and the view pixels
    // it may touch; `whole` for a part that may touch any.
    struct Part {
        std::uint32_t word;
        std::uint32_t string;
        float top;
        float bottom;
        float left;
        float right;
        bool paints;  // drawn scaled: must not be cut by an area
        bool whole;
    };
    // How two signatures' parts pair up: by index before `split`, from the end after it; the
    // longer one's `extra` parts from `split` on came or went.
    struct Pairing {
        std::size_t shorter = 0;
        std::size_t extra = 0;
        std::size_t split = 0;
        bool wasLonger = false;
        [[nodiscard]] std::size_t Was(std::size_t i, bool tail) const { return tail && wasLonger ? i + extra : i; }
        [[nodiscard]] std::size_t Now(std::size_t i, bool tail) const { return tail && !wasLonger ? i + extra : i; }
        [[nodiscard]] bool Same(const UiSignature& was, const UiSignature& now, std::size_t i, bool tail) const {
            return now.SamePart(was, Now(i, tail), Was(i, tail));
        }
    };
    // Graphics that came or went (a pulse shown, a badge hidden) leave the others in order: the
    // pairing is the one that leaves the fewest pairs differing.
    static Pairing Pair(const UiSignature& was, const UiSignature& now);
    static Area AreaOf(const Part& part, int width, int height);
    void BeginPart(float top, float bottom, float left, float right, bool paints, bool whole = false);
    /// Whether this signature's part `mine` draws what `other`'s part `theirs` draws.
    [[nodiscard]] bool SamePart(const UiSignature& other, std::size_t mine, std::size_t theirs) const;
    void Add(float value);
    void Add(std::uint32_t value) { m_words.push_back(value); }
    void Add(const std::string& text);
    void AddFrame(const UiFrame& frame);

    std::vector<std::uint32_t> m_words;
    std::string m_strings;
    std::vector<Part> m_parts;
    float m_scale = 1.0f;  // view pixels per canvas pixel of the canvas being written
};

}  // namespace Engine::detail
