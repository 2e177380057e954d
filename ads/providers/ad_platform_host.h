#pragma once
// Keeps this run's ad platform installed while it lives and moves the test network on with
// the game clock once a frame, so its answers land on fixed frames under the virtual clock.

#include <memory>

#include "engine/component.h"
#include "services/ad_network/ad_platform.h"

class AdPlatformHost : public Engine::Component {
public:
    /// Before everything else in a frame, so answers that fell due are queued as early as possible.
    static constexpr int kExecutionOrder = -1000;

    explicit AdPlatformHost(Brikolt::Services::AdPlatform platform)
        : m_network(platform.network),
          m_scope(std::make_unique<Brikolt::Services::AdPlatformScope>(std::move(platform))) {}

    void OnUpdate() override;
    void OnDestroy() override { m_scope.reset(); }

private:
    std::shared_ptr<Brikolt::Services::TestAdNetwork> m_network;
    std::unique_ptr<Brikolt::Services::AdPlatformScope> m_scope;
};
