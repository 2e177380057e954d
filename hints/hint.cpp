#include "hints/hint.h"

#include <algorithm>

#include "core/interactable_prop.h"
#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace Zorvik::Brikolt {

namespace {
constexpr float kLift = 26.0f;  // how far the fingertip hovers above the point, pixels
constexpr float kPressedScale = 0.88f;
// Below this (canvas pixels: the top strip and the hand's length) the hand fits above the point.
constexpr float kRoomAbove = 120.0f + 140.0f;
constexpr float kRingSmall = 14.0f;
constexpr float kRingLarge = 64.0f;

double Now() { return Engine::Runtime::Current()->Time().Time(); }
}  // namespace

void Hint::OnEnable() {
    m_cycleStart = Now();
    m_pressing = false;
}

void Hint::OnDisable() {
    // A pointer disabled in mid-press gets no further update to release the piece, so the outline
    // is taken away here.
    if (m_pressing) ClickExit();
    m_pressing = false;
}

void Hint::Click() {
    if (InteractableProp* piece = prop.Get()) piece->OnHover(false);
}

void Hint::ClickExit() {
    if (InteractableProp* piece = prop.Get()) piece->OnHoverExit(false);
}

void Hint::OnLateUpdate() {
    double phase = std::fmod(Now() - m_cycleStart, kCycle);
    bool pressing = phase >= kPressAt && phase < kReleaseAt;
    // Hover calls go out only when the state flips, one per edge instead of one per frame.
    if (pressing != m_pressing) {
        m_pressing = pressing;
        if (pressing) {
            Click();
        } else {
            ClickExit();
        }
    }
    Place(phase);
}

void Hint::Place(double phase) {
    Engine::Canvas* target = canvas.Get();
    Engine::GameObject* handObject = hand.Get();
    Engine::Camera* camera = Engine::Camera::Main();
    if (!target || !handObject || !camera) return;
    Engine::Vec2 tip = target->ViewToCanvas(camera->WorldToScreenPoint(Object().Position()));

    // Down to the point, hold, back up: the fingertip never leaves the piece's corner by more
    // than kLift. The hand comes from the free side: from above, since pieces fall onto their
    // targets below and the Hint button is below too; only near the top strip does it hang below.
    const float side = tip.y > kRoomAbove ? -1.0f : 1.0f;
    float lift = 0.0f;
    if (phase < kPressAt) {
        lift = kLift * static_cast<float>(1.0 - phase / kPressAt);
    } else if (phase >= kReleaseAt) {
        lift = kLift * static_cast<float>(std::min(1.0, (phase - kReleaseAt) / (kCycle - kReleaseAt) * 2.0));
    }
    if (auto* rect = handObject->GetComponent<Engine::UiRect>()) {
        rect->SetAnchor({0, 0});
        rect->anchoredPosition = {tip.x + lift * 0.5f, tip.y + side * lift};
    }
    float scale = m_pressing ? kPressedScale : 1.0f;
    handObject->SetLocalScale({scale, side * scale, 1});

    if (Engine::GameObject* ringObject = ring.Get()) {
        auto* rect = ringObject->GetComponent<Engine::UiRect>();
        auto* image = ringObject->GetComponent<Engine::Image>();
        double since = phase - kPressAt;
        bool shown = since >= 0 && since < kReleaseAt;
        ringObject->SetActive(shown);
        if (shown && rect && image) {
            float t = static_cast<float>(since / kReleaseAt);
            float size = kRingSmall + (kRingLarge - kRingSmall) * t;
            rect->SetAnchor({0, 0});
            rect->anchoredPosition = tip;
            rect->sizeDelta = {size, size};
            image->color = image->color.WithAlpha(0.7f * (1.0f - t));
        }
    }
}

}  // namespace Zorvik::Brikolt
