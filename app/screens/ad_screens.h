#pragma once
// The test ad network's ads as the player sees them, drawn by our UI layer: the full-screen
// "Test ad" card (interstitial, rewarded video with its countdown, app-open ad), the banner
// and medium rectangle at their anchored places, and the consent form.

#include "engine/component.h"
#include "engine/runtime.h"
#include "engine/ui/text.h"

namespace Zorvik::Brikolt::App::Screens {

/// Shows and hides the ad screens to match the network, once a frame.
class AdScreens : public Engine::Component {
public:
    Engine::ObjectRef fullScreen, closeButton, banner, mrec, consentForm, summary, purposes;
    Engine::Ref<Engine::Text> kindText, countdownText;

    void OnUpdate() override;
};

/// Builds the ad screens on their own canvas, kept alive across scene loads.
void BuildAdScreens(Engine::Runtime& runtime);

}  // namespace Zorvik::Brikolt::App::Screens
