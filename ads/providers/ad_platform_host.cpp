#include "ads/providers/ad_platform_host.h"

#include "engine/runtime.h"

void AdPlatformHost::OnUpdate() {
    if (m_network) m_network->Update(Engine::Runtime::Current()->Time().Time());
}
