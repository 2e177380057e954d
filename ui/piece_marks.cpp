/*
 * Paints small circles over the pieces, worked out afresh from the scene on each call. A first
 * pass over the bolts collects the serials of the pieces they hold; a second pass over the pieces
 * projects each active one to the screen and picks its mark, looking in that list before it draws
 * a pin.
 */
#include "ui/piece_marks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/interactable_prop.h"
#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/render/painter.h"
#include "engine/runtime.h"
#include "mechanisms/bolt.h"

namespace Zorvik::Brikolt {
namespace {

using Rgba = Engine::detail::Rgba;

constexpr Rgba kPinRim{40, 36, 50, 255};
constexpr Rgba kPinHead{150, 144, 166, 255};
constexpr Rgba kPinShine{236, 232, 244, 255};
constexpr Rgba kFreeRing{255, 255, 255, 255};
constexpr Rgba kFreeDot{56, 160, 100, 255};
constexpr float kPinRadius = 7.0f;   // view pixels
constexpr float kFreeRadius = 8.0f;  // view pixels

}  // namespace

// Draws nothing when there is no runtime or no main camera.
void DrawPieceMarks(Engine::Painter& painter) {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!runtime || !camera) return;
    // Serials (never reused), kept so that a frame allocates nothing.
    static std::vector<std::uint64_t> bolted;
    bolted.clear();
    runtime->ForEachComponent<Bolt>([](const Bolt& bolt) {
        if (const Engine::GameObject* piece = bolt.myProp.Get()) bolted.push_back(piece->Id().serial);
    });
    runtime->ForEachComponent<InteractableProp>([&](const InteractableProp& prop) {
        const Engine::GameObject& piece = prop.Object();
        if (!piece.ActiveInHierarchy()) return;
        const Engine::Vec2 at = camera->WorldToScreenPoint(piece.Position());
        // Free: a piece outside the count, or an awake one that counts only its waking tap.
        const bool free = (prop.isPropNotPartOfLevel && !prop.isToCountMove) ||
                          (prop.IsInteractableProp() && !prop.IsSleeping() && prop.isToCountMoveOnlyOnAwake);
        // Tested before the pin, so a sleeping piece outside the count gets the dot. An awake
        // piece that is not free gets no mark.
        if (free) {
            painter.FillCircle(at, kFreeRadius, kFreeRing);
            painter.FillCircle(at, kFreeRadius * 0.6f, kFreeDot);
        } else if (prop.IsSleeping() && std::find(bolted.begin(), bolted.end(), piece.Id().serial) == bolted.end()) {
            painter.FillCircle(at, kPinRadius, kPinRim);
            painter.FillCircle(at, kPinRadius * 0.72f, kPinHead);
            // Circles are painted back to front. The shine, about 2 pixels in radius and 2.3 off
            // centre, stays inside the head's radius of about 5.
            painter.FillCircle(at + Engine::Vec2{-1.6f, -1.6f}, kPinRadius * 0.28f, kPinShine);
        }
    });
}

}  // namespace Zorvik::Brikolt
