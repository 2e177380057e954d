/*
 * Explains a failed level by marking the pieces at fault. OnEnable runs the steps in a fixed
 * order: FindGuilty fills `m_cause` and `m_guilty`, Show builds highlight copies of the guilty
 * pieces, and PlaceCard moves the card according to where those pieces stand. After that
 * OnLateUpdate keeps the copies in step with their pieces, chooses between a spot over the piece
 * and a picture on the card, and drives the outline. `m_highlights` ties each piece to its copy
 * and the copy's renderer.
 */
#include "ui/fail_explanation.h"

#include <cmath>
#include <string>

#include "core/fail_trigger.h"
#include "core/interactable_prop.h"
#include "core/level_manager.h"
#include "core/target_shape.h"
#include "engine/game_object.h"
#include "engine/physics/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime.h"
#include "ui/pulse_wave.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/target_silhouettes.h"
#include "services/ad_network/ad_platform.h"

namespace Zorvik::Brikolt {
namespace {
constexpr float kCardMargin = 10.0f;  // reference pixels between the card and the play area's edge
constexpr float kViewWidth = 540.0f, kViewHeight = 960.0f;
// Pictures sit right of the fail icon, one under the other.
constexpr Engine::Vec2 kPictureOffset{140.0f, -20.0f};
constexpr float kPicturePitch = 70.0f;

// A banner counts only when it is both loaded and visible; with no ad network there is nothing to
// keep clear of.
bool MrecShown() {
    const Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get();
    if (!network) return false;
    for (const Services::BannerView& view : network->Banners()) {
        if (view.format == Services::AdFormat::MRec && view.loaded && view.visible) return true;
    }
    return false;
}
}  // namespace

void FailExplanation::OnEnable() {
    m_cause = Cause::None;
    m_guilty.clear();
    FindGuilty();
    if (Engine::Text* text = reasonText.Get()) {
        text->text = std::string(m_cause == Cause::Fell         ? kFellText
                                 : m_cause == Cause::NotInPlace ? kNotInPlaceText
                                                                : "");
    }
    Show();
    PlaceCard();
}

// A pit that caught a piece wins over the goal check, and the search stops at the first such pit,
// so Fell comes with exactly one guilty piece. Without a TargetShape the cause stays None and the
// list empty.
void FailExplanation::FindGuilty() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    for (const FailTrigger* pit : runtime.FindComponents<FailTrigger>()) {
        if (pit->failedProp.Get()) {
            m_cause = Cause::Fell;
            m_guilty.push_back(pit->failedProp);
            return;
        }
    }
    // Not a pit: the goal check failed. Every piece it would fail is guilty, not just the first.
    LevelManager* level = LevelManager::Instance.Get();
    const TargetShape* shape = level ? level->Object().GetComponent<TargetShape>() : nullptr;
    if (!shape) return;
    m_cause = Cause::NotInPlace;
    // Stops at the shorter of the two lists, since a piece and its targets share an index.
    for (std::size_t i = 0; i < shape->props.size() && i < shape->targetPositions.size(); ++i) {
        const Engine::GameObject* piece = shape->props[i].Get();
        if (!piece) continue;
        // `t` picks the matched target out of `positionList`, so it is used only after a match.
        const auto [matched, t] = shape->IsPositionMatched(static_cast<int>(i));
        bool inPlace = matched;
        // Where rotation counts, the piece must also be turned to within `rotationTolerance` of
        // that target; a target that no longer exists leaves the piece out of place.
        if (matched && !shape->targetPositions[i].isToNeglectRotation) {
            const Engine::GameObject* target = shape->targetPositions[i].positionList[t].Get();
            inPlace =
                target && TargetShape::AngleBetween(piece->Rotation(), target->Rotation()) <= shape->rotationTolerance;
        }
        if (!inPlace) m_guilty.push_back(shape->props[i]);
    }
}

void FailExplanation::Show() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    TargetSilhouettes* silhouettes = nullptr;
    if (auto found = runtime.FindComponents<TargetSilhouettes>(); !found.empty()) silhouettes = found.front();
    for (const Engine::ObjectRef& pieceRef : m_guilty) {
        Engine::GameObject* piece = pieceRef.Get();
        if (!piece) continue;
        const auto* prop = piece->GetComponent<InteractableProp>();
        const Engine::MeshRenderer* look = prop ? prop->propMesh.Get() : piece->GetComponent<Engine::MeshRenderer>();
        // A copy of the piece's picture, lifted over the panel's dim; the piece itself stays put.
        Engine::ObjectRef copy = runtime.CreateObject(piece->Name() + "-Guilty");
        auto& renderer = copy->AddComponent<Engine::MeshRenderer>();
        renderer.material = look ? look->material : "";
        renderer.shapeSource = pieceRef;
        renderer.overOverlays = true;
        renderer.outlineColor = outlineColor;
        m_highlights.push_back({pieceRef, copy, &renderer});
        if (silhouettes) silhouettes->Pulse(*piece);
    }
    // New copies start out lifted, so the flag must say so before the update call. That call puts
    // them in place at once, and hides them if the panel is already covered.
    m_lifted = true;
    OnLateUpdate();
}

bool FailExplanation::IsCovered() const {
    const Services::AdPlatform& ads = Services::CurrentAdPlatform();
    if (ads.network && ads.network->Showing()) return true;
    if (ads.consent && ads.consent->IsFormShowing()) return true;
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    for (const std::string& name : coverNames) {
        const Engine::GameObject* cover = runtime.FindObject(name).Get();
        // A cover that exists but is inactive, itself or through a parent, does not count.
        if (cover && cover->ActiveInHierarchy()) return true;
    }
    return false;
}

void FailExplanation::Lift(bool lifted) {
    // OnLateUpdate calls this every time, so only a change goes on to the copies and silhouettes.
    if (lifted == m_lifted) return;
    m_lifted = lifted;
    for (Highlight& h : m_highlights) {
        if (Engine::GameObject* copy = h.copy.Get()) copy->SetActive(lifted);
    }
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    for (TargetSilhouettes* silhouettes : runtime.FindComponents<TargetSilhouettes>()) silhouettes->LiftPulses(lifted);
}

bool FailExplanation::Hidden(Engine::Vec2 screen, bool mrecShown) const {
    // Tests a single point, not the piece's extent. With the defaults the rectangle spans x 120 to
    // 420 from y 710 down, so (270, 750) lies in the play area but still counts as hidden.
    if (screen.y < playTop || screen.y > playBottom || screen.x < 0 || screen.x > kViewWidth) return true;
    return mrecShown && screen.y >= kViewHeight - mrecHeight && std::fabs(screen.x - kViewWidth / 2) <= mrecWidth / 2;
}

Engine::Vec2 FailExplanation::PictureSpot(int n) const {
    const Engine::GameObject* cardObject = card.Get();
    const auto* rect = cardObject ? cardObject->GetComponent<Engine::UiRect>() : nullptr;
    const Engine::Vec2 centre = rect ? rect->CanvasPivot() : Engine::Vec2{kViewWidth / 2, kViewHeight / 2};
    // A card with its pivot at (270, 480) puts the first two pictures at (410, 460) and (410,
    // 530). The card is read on each call, so the pictures follow it when it moves.
    return centre + kPictureOffset + Engine::Vec2{0.0f, kPicturePitch * static_cast<float>(n)};
}

void FailExplanation::OnLateUpdate() {
    Lift(!IsCovered());
    const float wave = PulseWave(pulsePeriod);
    const Engine::Camera* camera = Engine::Camera::Main();
    const bool mrec = MrecShown();
    int pictures = 0;
    for (Highlight& h : m_highlights) {
        Engine::GameObject* piece = h.piece.Get();
        Engine::GameObject* copy = h.copy.Get();
        Engine::MeshRenderer* renderer = h.renderer.Get();
        if (!piece || !copy || !renderer) continue;
        copy->SetRotation(piece->Rotation());
        if (camera && Hidden(camera->WorldToScreenPoint(piece->Position()), mrec)) {
            // `pictures` advances only for hidden pieces, so the stack on the card has no gaps.
            Engine::Vec3 at = camera->ScreenToWorldPoint(PictureSpot(pictures++));
            at.z = piece->Position().z;
            copy->SetPosition(at);
            copy->SetLocalScale(piece->LossyScale() * pictureScale);
        } else {
            copy->SetPosition(piece->Position());
            copy->SetLocalScale(piece->LossyScale());
        }
        // With the default widths a wave of 0.5 gives an outline of 7.
        renderer->SetFloat(Engine::SceneRenderer::OutlineWidth(), thinOutline + (thickOutline - thinOutline) * wave);
    }
}

void FailExplanation::PlaceCard() {
    Engine::GameObject* cardObject = card.Get();
    auto* rect = cardObject ? cardObject->GetComponent<Engine::UiRect>() : nullptr;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!rect || !camera) return;
    float sum = 0.0f;
    int count = 0;
    for (const Engine::ObjectRef& pieceRef : m_guilty) {
        if (const Engine::GameObject* piece = pieceRef.Get()) {
            sum += camera->WorldToScreenPoint(piece->Position()).y;
            ++count;
        }
    }
    // With no piece to avoid, the card stays where it is, and the average below never divides by
    // zero.
    if (count == 0) return;
    // Into the half of the play area that the pieces leave free.
    const float middle = (playTop + playBottom) / 2.0f;
    const float half = rect->sizeDelta.y / 2.0f;
    // Screen y grows downwards. With the defaults the middle is 460, so for a card 200 tall,
    // pieces averaging y 600 put its centre at 230, and pieces averaging 300 put it at 690.
    const bool piecesLow = sum / static_cast<float>(count) > middle;
    const float centre = piecesLow ? playTop + kCardMargin + half : playBottom - kCardMargin - half;
    rect->anchoredPosition.y = rect->AnchoredPositionFor({rect->CanvasPivot().x, centre}).y;
}

}  // namespace Zorvik::Brikolt
