#pragma once
// The one place the game asks for ads: an interstitial that falls due on a timer, the play
// banner, the medium rectangle on panels, and rewarded videos. It decides whether an ad may
// be shown and which provider serves it (mediation first, primary second), and shows the
// game's own no-video panel when neither has a rewarded video.

#include "ads/reward_callback.h"
#include "engine/component.h"
#include "engine/ref.h"

class AdsCaller : public Engine::Component {
public:
    /// The single live façade, set when it first runs.
    static inline Engine::Ref<AdsCaller> Instance;

    /// Shown only while an interstitial is available (see ShowAdUI); may be none.
    Engine::ObjectRef adsUI;
    /// Activated when a rewarded video is asked for and none is available; closed by its own control.
    Engine::ObjectRef noAdPanel;

    /// Becomes Instance and stays across scene loads; a later copy destroys its own object.
    void OnStart() override;
    /// Listens for level starts while enabled.
    void OnEnable() override;
    void OnDisable() override;
    /// Counts the interstitial timer down in game time.
    void OnUpdate() override;

    /// Starts the countdown unless it runs already: the first ever one lasts
    /// GameManager::firstAdTime, every later one GameManager::adTimer (seconds). A due ad stays due.
    void StartAdTimer();
    /// A level is spawned: StartAdTimer(), then ShowBanner(); only the live façade acts.
    void LevelStart();
    /// Clears running and due, then StartAdTimer(): a full new interval.
    void ResetAdTimer();
    /// The timer is due and an interstitial is available.
    [[nodiscard]] bool IsTimerAdReady();
    /// Shows the due interstitial and restarts the countdown; nothing when none is due or available.
    void ShowTimerAd();
    /// Shows an interstitial now: the mediation provider's when ready, else the primary one's.
    void ShowInterstitialAd();
    /// The mediation provider has an interstitial, else the primary provider's answer (which
    /// starts a load when it has none).
    [[nodiscard]] bool IsInterstitialAdAvailable();
    /// Shows the play banner once it has loaded, else has it created.
    void ShowBanner();
    void HideBanner();
    /// Shows the medium rectangle, hiding the play banner first when only one banner may show.
    void ShowRectBanner();
    /// Hides the medium rectangle (it is not destroyed); the play banner stays as it is.
    void DestroyRectBanner();
    /// Asks for a rewarded video. A second request within 0.3 s of an accepted one is dropped;
    /// with no video anywhere the no-video panel opens and the failed show is reported.
    /// `callback` gets true only when a provider pays out.
    void ShowRewardedAd(RewardCallback callback);
    /// Ends the re-entry guard of ShowRewardedAd.
    void SetRewardedBool() { _isRewardedAdCall = false; }
    /// The mediation provider has a rewarded video, else the primary provider's answer.
    [[nodiscard]] bool IsRewardedAdAvailable();
    /// Shows adsUI exactly while an interstitial is available, unless memory is critical.
    void ShowAdUI();

private:
    float _time = 0.0f;              // seconds left until an interstitial falls due
    bool _startTimer = false;        // the countdown runs
    bool _adReady = false;           // the countdown has run out: an interstitial is due
    bool _isRewardedAdCall = false;  // a rewarded video was asked for less than 0.3 s ago
};
