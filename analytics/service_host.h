#pragma once
// Keeps this run's analytics services installed for as long as the component lives, so they
// shut down (and the back end's workers are joined) with the runtime, not at process exit.

#include <memory>

#include "engine/component.h"
#include "services/service_registry.h"

class AnalyticsServiceHost : public Engine::Component {
public:
    /// Installs `services` at once; the previous set comes back when this component goes.
    explicit AnalyticsServiceHost(Zorvik::Brikolt::Services::AnalyticsServices services)
        : m_scope(std::make_unique<Zorvik::Brikolt::Services::ServicesScope>(std::move(services))) {}

    void OnDestroy() override { m_scope.reset(); }

private:
    std::unique_ptr<Zorvik::Brikolt::Services::ServicesScope> m_scope;
};
