#pragma once
// Keeps this run's ad platform installed while it lives and moves the test network on with
// the unscaled clock once a frame, so its answers land on fixed frames under the virtual clock
// and a showing ad counts down while the game underneath is paused. Every full-screen ad
// pauses the game from the moment it shows until it closes.

#include <memory>

#include "engine/component.h"
#include "services/ad_network/ad_platform.h"

class AdPlatformHost : public Engine::Component {
public:
    /// Before everything else in a frame, so answers that fell due are queued as early as possible.
    static constexpr int kExecutionOrder = -1000;
    /// The name the full-screen ads hold the game's pause under.
    static constexpr const char* kPauseHolder = "full-screen ad";

    explicit AdPlatformHost(Zorvik::Brikolt::Services::AdPlatform platform);

    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Zorvik::Brikolt::Services::TestAdNetwork> m_network;
    std::unique_ptr<Zorvik::Brikolt::Services::AdPlatformScope> m_scope;
    int m_listener = 0;
};
