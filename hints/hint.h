#pragma once
// The tutorial pointer: a hand whose fingertip sits on the hinted piece and taps it, press and
// release, over and over. The hand lives on its own UI canvas so that it draws over the scene;
// it takes no presses, so a tap on the hand reaches the piece below.

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Canvas;
}

namespace Zorvik::Brikolt {

class InteractableProp;

class Hint : public Engine::Component {
public:
    /// One press-and-release, seconds: the hand comes down, holds, lifts and waits.
    static constexpr double kCycle = 1.2;
    static constexpr double kPressAt = 0.3;
    static constexpr double kReleaseAt = 0.6;

    /// The piece the pointer points at.
    Engine::Ref<InteractableProp> prop;
    /// The canvas the hand is drawn on, and the hand itself (its pivot is the fingertip).
    Engine::Ref<Engine::Canvas> canvas;
    Engine::ObjectRef hand;
    /// The ring that spreads from the fingertip while it presses.
    Engine::ObjectRef ring;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    /// Shows the piece's outline as if pointed at, without marking it as touched by the user.
    void Click();
    /// Takes the outline away again, unless the user is touching the piece.
    void ClickExit();

    [[nodiscard]] bool IsPressing() const { return m_pressing; }

private:
    void Place(double phase);

    double m_cycleStart = 0.0;
    bool m_pressing = false;
};

}  // namespace Zorvik::Brikolt
