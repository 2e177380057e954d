#pragma once
// A slot for a component that implements an interface, held by handle. An empty slot, or one
// whose component is gone, answers with `Empty`: not ready for every query, deaf to commands.

#include <concepts>

#include "engine/component.h"
#include "engine/ref.h"

template <class Interface, std::derived_from<Interface> Empty>
class ProviderSlot {
public:
    /// Puts a live provider in the slot, replacing any other.
    template <class Provider>
    requires std::derived_from<Provider, Engine::Component> && std::derived_from<Provider, Interface>
    void Fill(const Provider& provider) { m_provider = Engine::Ref<Engine::Component>(&provider); }
    /// Empties the slot.
    void Clear() { m_provider.Reset(); }
    /// A live provider is in the slot.
    [[nodiscard]] bool IsFilled() const { return Live() != nullptr; }
    /// The provider, or the empty stand-in. Use it at once; do not keep it.
    [[nodiscard]] Interface& Use() const {
        static Empty empty;
        Interface* live = Live();
        return live ? *live : empty;
    }

private:
    [[nodiscard]] Interface* Live() const { return dynamic_cast<Interface*>(m_provider.Get()); }
    Engine::Ref<Engine::Component> m_provider;
};
