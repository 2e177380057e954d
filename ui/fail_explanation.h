#pragma once
// Says why a level failed, where the player is looking: on the fail panel, the reason in words
// ("A piece fell", "Not in place"); on the level, the guilty pieces drawn over the panel's dim
// with a pulsing outline, and the targets they missed pulsing too. The card moves to the half
// of the screen the guilty pieces leave free. Whatever covers the fail panel (a full-screen ad,
// the consent form, a panel opened over it) covers the lifted pieces and targets too. A guilty
// piece out of the play area, or under the medium rectangle the panel shows, is drawn as a small
// picture on the card instead, so it never covers the HUD or the ad.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {
class MeshRenderer;
class Text;
}  // namespace Engine

namespace Zorvik::Brikolt {

class FailExplanation : public Engine::Component {
public:
    enum class Cause { None, Fell, NotInPlace };

    static constexpr std::string_view kFellText = "A piece fell";
    static constexpr std::string_view kNotInPlaceText = "Not in place";

    /// Where the reason is written.
    Engine::Ref<Engine::Text> reasonText;
    /// The panel's card, moved off the guilty pieces.
    Engine::ObjectRef card;
    /// Top and bottom of the play area, reference pixels: the card keeps inside it.
    float playTop = 120.0f;
    float playBottom = 800.0f;
    /// Seconds per pulse of the outlines.
    float pulsePeriod = 0.8f;
    /// Outline width at the pulse's low and high, view pixels.
    float thinOutline = 4.0f;
    float thickOutline = 10.0f;
    std::array<std::uint8_t, 3> outlineColor{232, 76, 60};
    /// The medium rectangle's size at the view's bottom centre, reference pixels.
    float mrecWidth = 300.0f;
    float mrecHeight = 250.0f;
    /// A picture on the card is drawn this much smaller than the piece.
    float pictureScale = 0.6f;
    /// Panels that open over the fail panel, found by name ("HintBoosterPanel", "NoAdPanel").
    std::vector<std::string> coverNames;

    /// Runs when the fail panel opens: the level has just failed.
    void OnEnable() override;
    void OnLateUpdate() override;

    [[nodiscard]] Cause Reason() const { return m_cause; }
    /// The pieces shown as guilty, in level order.
    [[nodiscard]] const std::vector<Engine::ObjectRef>& Guilty() const { return m_guilty; }
    /// Something is over the fail panel now, so nothing of the level may show over it.
    [[nodiscard]] bool IsCovered() const;

private:
    struct Highlight {
        Engine::ObjectRef piece;
        Engine::ObjectRef copy;
        Engine::Ref<Engine::MeshRenderer> renderer;
    };
    void FindGuilty();
    void Show();
    void PlaceCard();
    // Lifts the highlights over the UI, or lets them drop under what covers it.
    void Lift(bool lifted);
    // Where the copy of a guilty piece at `screen` may not be drawn: off the play area, or under
    // the medium rectangle.
    [[nodiscard]] bool Hidden(Engine::Vec2 screen, bool mrecShown) const;
    // The spot on the card for the `n`th picture, view pixels.
    [[nodiscard]] Engine::Vec2 PictureSpot(int n) const;

    Cause m_cause = Cause::None;
    std::vector<Engine::ObjectRef> m_guilty;
    std::vector<Highlight> m_highlights;
    bool m_lifted = true;
};

}  // namespace Zorvik::Brikolt
