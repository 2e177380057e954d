#include "ads/providers/ad_platform_host.h"

#include "engine/runtime.h"

namespace {

void HoldPause(bool paused) {
    if (Engine::Runtime* runtime = Engine::Runtime::Current())
        runtime->Time().SetPaused(AdPlatformHost::kPauseHolder, paused);
}

}  // namespace

AdPlatformHost::AdPlatformHost(Zorvik::Brikolt::Services::AdPlatform platform)
    : m_network(platform.network),
      m_scope(std::make_unique<Zorvik::Brikolt::Services::AdPlatformScope>(std::move(platform))) {
    // Told in the very call that shows or closes the ad, so not one more frame of game time
    // passes under it.
    if (m_network) {
        m_listener = m_network->Subscribe([](const Zorvik::Brikolt::Services::AdNetworkEvent& e) {
            if (e.event == "AdShown") HoldPause(true);
            if (e.event == "AdClosed") HoldPause(false);
        });
    }
}

void AdPlatformHost::OnUpdate() {
    if (m_network) m_network->Update(Engine::Runtime::Current()->Time().UnscaledTime());
}

void AdPlatformHost::OnDestroy() {
    if (m_network) m_network->Unsubscribe(m_listener);
    HoldPause(false);
    m_scope.reset();
}
