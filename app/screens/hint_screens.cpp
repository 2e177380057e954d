/*
 * Puts together the hint parts of the game scene from plain shapes and texts: a pointing hand with
 * a ring, a button for the HUD and an offer panel. Each builder creates its objects, adds the hint
 * component that drives them and stores the finished elements in that component's fields. The hand
 * comes out of a template, so its objects are made when the template's function runs; the other
 * two are built at once under the canvas they are given. Positions are pixels from an anchor on
 * the parent, with y growing downwards.
 */
#include "app/screens/hint_screens.h"

#include "app/screens/game_screens.h"
#include "app/screens/widgets.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "hints/hint.h"
#include "hints/hint_booster.h"
#include "hints/hint_booster_canvas.h"
#include "hints/hint_btn.h"

namespace Zorvik::Brikolt::App::Screens {
namespace {

using namespace Zorvik::Brikolt;
using Engine::Vec2;

constexpr Engine::Color kSkin{255, 226, 196, 255};
constexpr Engine::Color kBulb{255, 214, 90, 255};

// A piece of the hand, drawn twice: a dark copy `outline` pixels larger behind the light one.
struct HandPart {
    // Offset from the fingertip to the middle of the piece, not to its corner.
    Vec2 centre;
    Vec2 size;
    float radius;
};

// The hand points up; its fingertip is the origin, the rest hangs below and to the right.
constexpr HandPart kHand[] = {
    {{0, 34}, {24, 70}, 12},                              // index finger
    {{16, 94}, {64, 58}, 20},                             // palm
    {{24, 68}, {18, 28}, 9},                              // folded fingers
    {{40, 72}, {18, 26}, 9},  {{-18, 90}, {20, 40}, 10},  // thumb
    {{16, 128}, {56, 16}, 6},                             // cuff
};
// Added on every side, so the 24 by 70 index finger gets an edge of 30 by 76.
constexpr float kOutline = 3;

// Draws one piece of the hand, `grow` pixels larger on each side; 0 gives the piece itself.
Engine::ObjectRef Shape(Engine::Runtime& runtime, Engine::ObjectRef parent, const std::string& name,
                        const HandPart& part, float grow, Engine::Color color) {
    // The parent has no size, so its top-left anchor is a single point and `part.centre` counts
    // from there.
    Engine::ObjectRef element =
        Element(runtime, parent, name, {{0, 0}, part.centre, part.size + Vec2{grow, grow} * 2.0f});
    auto& image = AddImage(element, color);
    // The radius grows with the size, 12 to 15 for the index finger, which keeps the edge equally
    // wide around the corners.
    image.cornerRadius = part.radius + grow;
    image.raycastTarget = false;  // a tap on the hand is a tap on the piece below it
    return element;
}

}  // namespace

// The lambda captures nothing and builds only with the runtime passed to it. It returns the root,
// which carries the Hint with its canvas, ring and hand already set.
Engine::Template HintPointerTemplate() {
    return Engine::Template([](Engine::Runtime& runtime) {
        Engine::ObjectRef root = runtime.CreateObject("Hint");
        Engine::ObjectRef canvasObject = runtime.CreateObject("HintCanvas", root);
        auto& canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas.sortOrder = 5;  // over the HUD, under the panels
        auto& hint = root->AddComponent<Hint>();
        hint.canvas = &canvas;

        Engine::ObjectRef ring = Element(runtime, canvasObject, "HintRing", {{0, 0}, {0, 0}, {14, 14}});
        AddImage(ring, {255, 255, 255, 180}, Engine::ImageShape::Ellipse).raycastTarget = false;
        hint.ring = ring;

        // A rect without size that serves as the hand's origin: wherever it is placed, the
        // fingertip is.
        Engine::ObjectRef hand = Element(runtime, canvasObject, "HintHand", {{0, 0}, {0, 0}, {0, 0}});
        hand->GetComponent<Engine::UiRect>()->pivot = {0, 0};
        // All edges are made before the first light piece. In a single loop the palm's edge, which
        // starts at y 62, would lie over the index finger, which reaches down to 69.
        int i = 0;
        for (const HandPart& part : kHand)
            Shape(runtime, hand, "HandEdge" + std::to_string(i++), part, kOutline, kDarkInk);
        // Counting restarts so that HandEdge0 and HandPart0 belong to the same piece.
        i = 0;
        for (const HandPart& part : kHand) {
            // Entry 5 is the cuff, the one piece in the button colour. The test compares
            // addresses, so the loop must go by reference, and a piece inserted before the cuff
            // moves this index.
            Engine::Color color = &part == &kHand[5] ? kButton : kSkin;
            Shape(runtime, hand, "HandPart" + std::to_string(i++), part, 0, color);
        }
        hint.hand = hand;
        return root;
    });
}

void BuildHintButton(Engine::Runtime& runtime, Engine::ObjectRef hudCanvas) {
    // Centred 52 below the strip's top and 88 high, the button spans 8 to 96. That keeps it above
    // the banner area, which starts at 100 in the 160 pixel strip.
    Engine::ObjectRef object = Element(runtime, hudCanvas, "HintButton", {{0.5f, 0}, {0, 52}, {110, 88}});
    auto& face = AddImage(object, kDarkInk);
    face.cornerRadius = 28;
    auto& button = object->AddComponent<Engine::Button>();
    button.targetGraphic = &face;
    auto& hint = object->AddComponent<HintBtn>();
    hint.hintBtn = &button;

    // The bulb: a glass ball over a small screw base; it shrinks and dims while blocked.
    Engine::ObjectRef bulb = Element(runtime, object, "HintBulb", {{0.5f, 0.5f}, {0, -12}, {48, 48}});
    // This white ellipse is the bulb's rim: 48 across behind a glass of 40, it shows 4 pixels all
    // round. Glass and base are its children, so they move and scale with it.
    hint.bulbIcon = &AddImage(bulb, Engine::Color::White(), Engine::ImageShape::Ellipse);
    Engine::ObjectRef glass = Element(runtime, bulb, "HintGlass", {{0.5f, 0.5f}, {0, 0}, {40, 40}});
    AddImage(glass, kBulb, Engine::ImageShape::Ellipse).raycastTarget = false;
    Engine::ObjectRef base = Element(runtime, bulb, "HintBase", {{0.5f, 1}, {0, 4}, {20, 10}});
    AddImage(base, {170, 170, 180, 255}).cornerRadius = 4;
    hint.bulbIcon->raycastTarget = false;
    AddText(runtime, object, "HintLabel", "Hint", 18, kInk, {{0.5f, 1}, {0, -12}, {110, 24}}, true);

    // The counter badge on the top-right corner; with no power left the video icon takes its place.
    Engine::ObjectRef badge = Element(runtime, object, "HintCounter", {{1, 0}, {-4, 22}, {40, 40}});
    AddImage(badge, kAccent, Engine::ImageShape::Ellipse).raycastTarget = false;
    auto& counter = badge->AddComponent<Engine::Text>("3", 22.0f);
    counter.color = kInk;
    counter.bold = true;
    hint.counterText = &counter;
    // Shares its centre with the counter badge because the two take turns in that corner. It
    // starts inactive, so a new button shows the counter.
    Engine::ObjectRef ad = Element(runtime, object, "HintAdIcon", {{1, 0}, {-4, 22}, {44, 32}});
    AddImage(ad, kGood).cornerRadius = 8;
    AddText(runtime, ad, "HintAdPlay", ">", 24, kInk, {{0.5f, 0.5f}, {2, 0}, {44, 32}}, true);
    ad->SetActive(false);
    hint.adIcon = ad;
}

void BuildHintBooster(Engine::Runtime& runtime, Engine::ObjectRef panelCanvas) {
    Engine::ObjectRef panel = runtime.CreateObject("HintBoosterPanel", panelCanvas);
    panel->SetActive(false);  // before its HintBooster exists: enabling it suspends the game's taps
    panel->AddComponent<Engine::UiRect>().Stretch();
    auto& backdrop = panel->AddComponent<Engine::Panel>();
    Engine::ObjectRef card = Element(runtime, panel, "HintBoosterCard", {{0.5f, 0.5f}, {0, 0}, {440, 440}});
    AddImage(card, kCard).cornerRadius = 24;
    AddText(runtime, card, "Title", "Stuck?", 44, kDarkInk, {{0.5f, 0}, {0, 64}, {400, 60}}, true);
    // The number of hints is plain text here and again on the claim button, so both must change
    // together.
    AddText(runtime, card, "Offer", "Watch a video for 5 hints", 26, kDarkInk, {{0.5f, 0}, {0, 130}, {400, 44}});
    Engine::ObjectRef bulb = Element(runtime, card, "OfferBulb", {{0.5f, 0.5f}, {0, 0}, {70, 70}});
    AddImage(bulb, kBulb, Engine::ImageShape::Ellipse);
    auto& booster = panel->AddComponent<HintBooster>();
    booster.claimBtn =
        AddButton(runtime, card, "ClaimButton", "Get 5 hints", {{0.5f, 1}, {0, -130}, {260, 72}}, kGood, 28).button;
    booster.noThanksBtn =
        AddButton(runtime, card, "NoThanksButton", "No thanks", {{0.5f, 1}, {0, -50}, {200, 56}}, kButton, 22).button;
    // Going back from the panel uses the same button as declining the offer, so there is one way
    // out to maintain.
    backdrop.backButton = booster.noThanksBtn;

    // A sibling of the panel and not its child: the panel starts inactive, and the component that
    // opens it must not be switched off along with it.
    Engine::ObjectRef holder = runtime.CreateObject("HintBoosterCanvas", panelCanvas);
    holder->AddComponent<HintBoosterCanvas>().hintBooster = panel;
}

}  // namespace Zorvik::Brikolt::App::Screens
