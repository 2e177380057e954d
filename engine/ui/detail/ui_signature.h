#pragma once
// What a UI frame would draw, written down as plain values: two frames with equal signatures
// draw the same pixels, so a layer drawn for the first serves the second.

#include <cstdint>
#include <string>
#include <vector>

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

private:
    void Add(float value);
    void Add(std::uint32_t value) { m_words.push_back(value); }
    void Add(const std::string& text);
    void AddFrame(const UiFrame& frame);

    std::vector<std::uint32_t> m_words;
    std::string m_strings;
};

}  // namespace Engine::detail
