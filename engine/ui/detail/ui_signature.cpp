/*
 * Flattens a UI frame into 32-bit words and one joined string, so that frames compare by plain
 * equality. Begin empties both, then Canvas and the Paint methods append records in call order,
 * each led by its kind, 0 to 3. A kind has a fixed number of words, so records cannot be mistaken
 * for one another.
 */
#include "engine/ui/detail/ui_signature.h"

#include <cstring>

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

void UiSignature::Begin() {
    m_words.clear();
    m_strings.clear();
}

void UiSignature::Canvas(float scale) {
    Add(std::uint32_t{0});
    Add(scale);
}

// Compared as bits, 0.0 and -0.0 differ, while a NaN equals one with the same bits.
void UiSignature::Add(float value) {
    std::uint32_t bits;  // memcpy rather than std::bit_cast: the web toolchain's libc++ lacks it
    std::memcpy(&bits, &value, sizeof bits);
    m_words.push_back(bits);
}

void UiSignature::Add(const std::string& text) {
    // The length keeps strings apart that join alike: "ab", "c" gives 2, 1 but "a", "bc" gives 1,
    // 2.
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
    // An emitter with no particles leaves no record, so a still frame can match.
    if (emitter.Particles().empty()) return;
    Add(std::uint32_t{3});
    ++g_moving;
    // Both halves go in, or the count would repeat after 2^32 records.
    Add(static_cast<std::uint32_t>(g_moving));
    Add(static_cast<std::uint32_t>(g_moving >> 32));
}

}  // namespace Engine::detail
