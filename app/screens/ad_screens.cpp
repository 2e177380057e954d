/*
 * Builds the test ad and consent screens once and then keeps them in step with the ad platform.
 * BuildAdScreens creates the objects, mostly hidden, and stores references to them in the
 * AdScreens component; OnUpdate reads the platform's state and shows, hides or relabels them.
 * Button presses go the other way: they call the platform and leave the objects alone, so a screen
 * changes when a later OnUpdate sees the new state. The platform is looked up at each use instead
 * of being kept.
 */
#include "app/screens/ad_screens.h"

#include <cmath>
#include <string>

#include "app/level_run/play_area.h"
#include "app/screens/widgets.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/panel.h"
#include "services/ad_network/ad_platform.h"

namespace Zorvik::Brikolt::App::Screens {
namespace {

using Services::AdFormat;

constexpr Engine::Color kAdBackdrop{24, 24, 32, 255};  // opaque: nothing of the game shows through
constexpr Engine::Color kAdLabel{255, 200, 60, 255};
constexpr Engine::Color kBannerFill{255, 200, 60, 255};
constexpr Engine::Vec2 kBannerSize{320, 50};
// The strip's label in BuildAdScreens spells this size out, so change the two together.
constexpr Engine::Vec2 kMrecSize{300, 250};

void SetActive(const Engine::ObjectRef& object, bool active) {
    // An empty reference is skipped, and the call is made only on a change, since OnUpdate repeats
    // these requests each time it runs.
    if (Engine::GameObject* o = object.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    // Assigns only when the text differs, so a countdown is rewritten when its whole second
    // changes and not on each update.
    if (Engine::Text* t = text.Get(); t && t->text != value) t->text = value;
}

const char* KindName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "Rewarded video";
        case AdFormat::AppOpen: return "App-open ad";
        default: return "Interstitial";
    }
}

Engine::ObjectRef BuildBannerStrip(Engine::Runtime& runtime, Engine::ObjectRef canvas, const char* name, Place place,
                                   const char* label) {
    Engine::ObjectRef strip = Element(runtime, canvas, name, place);
    AddImage(strip, kBannerFill, Engine::ImageShape::Rect);
    AddText(runtime, strip, std::string(name) + "Label", label, 22, kDarkInk, {{0.5f, 0.5f}, {0, 0}, place.size}, true);
    // Starts hidden; OnUpdate shows it once a loaded, visible view of the matching format exists.
    strip->SetActive(false);
    return strip;
}

// The texts are broken into lines by hand to sit inside the card's 440 px at their sizes; the
// view is always 540x960 (the window letterboxes it), so they fit at every window size.
constexpr const char* kConsentIntro = "We and our ad partners ask for your\nconsent to:";
constexpr const char* kConsentPurposeLines[] = {"- Store and/or access information\n  on a device",
                                                "- Personalised advertising", "- Measure ad performance"};
constexpr const char* kConsentManageText =
    "Store and/or access information: ids and\n"
    "cookies kept on this device.\n"
    "Personalised advertising: ads chosen from\n"
    "what is known of you.\n"
    "Measure ad performance: counting views\n"
    "and taps.\n"
    "Reject refuses them all: ads then use\n"
    "nothing of yours. Change your answer at\n"
    "any time in Settings, Privacy options.";

void BuildConsentForm(Engine::Runtime& runtime, Engine::ObjectRef canvas, AdScreens& screens) {
    Engine::ObjectRef form = Filling(runtime, canvas, "ConsentForm");
    AddImage(form, {0, 0, 0, 150}, Engine::ImageShape::Rect);
    // Kept by reference because its back button can be set only after the Reject button has been
    // built further down.
    auto& backdrop = form->AddComponent<Engine::Panel>();
    Engine::ObjectRef card = Element(runtime, form, "ConsentCard", {{0.5f, 0.5f}, {0, 0}, {480, 700}});
    AddImage(card, kCard).cornerRadius = 24;
    AddText(runtime, card, "ConsentTitle", "Your privacy", 38, kDarkInk, {{0.5f, 0}, {0, 50}, {440, 56}}, true);
    AddText(runtime, card, "ConsentIntro", kConsentIntro, 22, kDarkInk, {{0.5f, 0}, {0, 118}, {440, 60}});
    // The summary and the "Manage options" page share the middle of the card; one shows.
    Engine::ObjectRef summary = Element(runtime, card, "ConsentPurposes", {{0.5f, 0}, {0, 300}, {440, 240}});
    // One top per entry of kConsentPurposeLines, so a new line needs a new value here. The first
    // entry wraps onto two lines, hence the step of 70 before the second and 50 before the third.
    const float purposeTops[] = {0, 70, 120};
    for (std::size_t i = 0; i < std::size(kConsentPurposeLines); ++i) {
        // The offset adds 28, half the box height of 56, because boxes are placed by their middle:
        // a top of 70 gives 98.
        AddText(runtime, summary, "ConsentPurpose" + std::to_string(i), kConsentPurposeLines[i], 20, kDarkInk,
                {{0.5f, 0}, {0, purposeTops[i] + 28}, {440, 56}})
            .horizontalAlign = Engine::HorizontalAlign::Left;
    }
    Engine::ObjectRef manage = Element(runtime, card, "ConsentManagePage", {{0.5f, 0}, {0, 300}, {440, 240}});
    AddText(runtime, manage, "ConsentManageText", kConsentManageText, 17, kDarkInk, {{0.5f, 0.5f}, {0, 0}, {440, 240}})
        .horizontalAlign = Engine::HorizontalAlign::Left;
    // The summary is left active, so the form first opens on it; OnUpdate swaps the two pages by
    // IsManaging.
    manage->SetActive(false);
    screens.summary = summary;
    screens.purposes = manage;
    // Shared by Accept and Reject. It finds the consent service at the moment of the press, and
    // without one the press does nothing.
    auto answer = [](bool accepted) {
        if (Services::ConsentSdk* consent = Services::CurrentAdPlatform().consent.get()) consent->Answer(accepted);
    };
    // The three buttons hang from the card's foot by their middles: 190 up with a height of 64,
    // then 115 and 45 up with 56, which leaves gaps of 15 and 14 between them.
    AddButton(runtime, card, "ConsentAccept", "Accept", {{0.5f, 1}, {0, -190}, {300, 64}}, kGood, 26)
        .button->onClick.Subscribe([answer] { answer(true); });
    AddButton(runtime, card, "ConsentManage", "Manage options", {{0.5f, 1}, {0, -115}, {300, 56}}, kButton, 22)
        .button->onClick.Subscribe([] {
            if (Services::ConsentSdk* consent = Services::CurrentAdPlatform().consent.get()) consent->Manage();
        });
    ButtonParts reject =
        AddButton(runtime, card, "ConsentReject", "Reject", {{0.5f, 1}, {0, -45}, {300, 56}}, kDarkInk, 22);
    reject.button->onClick.Subscribe([answer] { answer(false); });
    // Backing out of the form gives no consent: it is the form's way out.
    backdrop.backButton = reject.button;
    screens.consentForm = form;
    form->SetActive(false);
}

}  // namespace

void AdScreens::OnUpdate() {
    const Services::AdPlatform& platform = Services::CurrentAdPlatform();
    Services::TestAdNetwork* network = platform.network.get();
    // With no network the whole update is skipped, consent form included, and the objects stay as
    // they were last set.
    if (!network) return;

    const std::optional<Services::ShowingAd>& showing = network->Showing();
    // When no ad is showing the texts below are left as they were, which is harmless because their
    // parent is hidden.
    SetActive(fullScreen, showing.has_value());
    if (showing) {
        SetText(kindText, KindName(showing->format));
        // Rounded up for display, so 1.6 seconds left reads as 2 and the count never shows 0; at
        // zero or below the text changes instead.
        const double left = showing->durationSeconds - network->ShowingFor();
        if (showing->format == AdFormat::Rewarded) {
            SetText(countdownText, left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                            : "Reward earned");
            SetActive(closeButton, true);  // closing early is allowed; it pays nothing
        } else {
            SetText(countdownText,
                    left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) + " s" : "");
            // Other formats cannot be closed until their time is up, unlike the rewarded one
            // above. With a duration of 5 the button appears once ShowingFor reaches 5.
            SetActive(closeButton, left <= 0);
        }
    }
    bool bannerVisible = false, mrecVisible = false;
    // The flags start false on each update and are only ever raised, so one loaded and visible
    // view is enough. Any format other than MRec counts towards the banner.
    network->ForEachBanner([&](const Services::BannerView& view) {
        if (view.loaded && view.visible) (view.format == AdFormat::MRec ? mrecVisible : bannerVisible) = true;
    });
    // The medium rectangle sits over the bottom strip, banner area included; the banner's edges
    // would show around it.
    SetActive(banner, bannerVisible && !mrecVisible && !showing);
    // A full-screen ad hides both strips; they return on the first update after it ends if their
    // views are still visible.
    SetActive(mrec, mrecVisible && !showing);

    const Services::ConsentSdk* consent = platform.consent.get();
    SetActive(consentForm, consent && consent->IsFormShowing());
    SetActive(purposes, consent && consent->IsManaging());
    // The exact opposite of the line above, so one page is always active, the summary when there
    // is no consent service.
    SetActive(summary, !(consent && consent->IsManaging()));
}

void BuildAdScreens(Engine::Runtime& runtime) {
    Engine::ObjectRef canvas = runtime.CreateObject("AdCanvas");
    canvas->AddComponent<Engine::Canvas>().sortOrder = 40;
    runtime.DontDestroyOnLoad(*canvas.Get());
    // Added before the children are built, since the steps below store their references in it.
    auto& screens = canvas->AddComponent<AdScreens>();

    // The play banner in the HUD's banner area at the foot of the bottom strip; the medium
    // rectangle at the bottom centre, below the cards of the panels that show it and their buttons.
    screens.banner = BuildBannerStrip(runtime, canvas, "TestBanner",
                                      {{0.5f, 1}, {0, -GamePlayArea().bannerArea / 2}, kBannerSize}, "Test ad - banner");
    // Offset upwards by half its own height from the bottom edge, 125 of 250, so that it rests on
    // the foot of the view.
    screens.mrec = BuildBannerStrip(runtime, canvas, "TestMrec", {{0.5f, 1}, {0, -kMrecSize.y / 2}, kMrecSize},
                                    "Test ad - 300x250");

    Engine::ObjectRef full = Filling(runtime, canvas, "TestAdFullScreen");
    AddImage(full, kAdBackdrop, Engine::ImageShape::Rect);
    full->AddComponent<Engine::Panel>();  // takes every press: the game underneath gets none
    AddText(runtime, full, "TestAdTitle", "Test ad", 72, kAdLabel, {{0.5f, 0.35f}, {0, 0}, {460, 100}}, true);
    // The component keeps references to this text and the countdown; the starting words are
    // replaced by OnUpdate as soon as an ad is showing.
    screens.kindText =
        &AddText(runtime, full, "TestAdKind", "Interstitial", 32, kInk, {{0.5f, 0.45f}, {0, 0}, {460, 50}});
    screens.countdownText =
        &AddText(runtime, full, "TestAdCountdown", "", 28, kInk, {{0.5f, 0.55f}, {0, 0}, {460, 50}});
    ButtonParts close = AddButton(runtime, full, "TestAdClose", "Close", {{1, 0}, {-80, 60}, {130, 60}}, kAccent, 26);
    // Only tells the network to close. The screen goes away when OnUpdate finds nothing showing
    // any more.
    close.button->onClick.Subscribe([] {
        if (Services::TestAdNetwork* network = Services::CurrentAdPlatform().network.get()) network->CloseShowing();
    });
    screens.closeButton = close.object;
    screens.fullScreen = full;
    // Hidden until an ad is showing, so its panel does not take presses from the game meanwhile.
    full->SetActive(false);

    BuildConsentForm(runtime, canvas, screens);
}

}  // namespace Zorvik::Brikolt::App::Screens
