#pragma once
// A multicast event. Handlers run synchronously in subscription order. A raise walks the list
// as it was when the raise began: handlers that subscribe or unsubscribe meanwhile change the
// next raise, not this one. A handler may raise another event, which finishes first.
// Component handlers are held by handle: a destroyed component is skipped, never touched.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {

/// Identifies a subscription of a plain function (see Event::Subscribe(std::function)).
struct SubscriptionId {
    std::uint64_t value = 0;
    friend bool operator==(const SubscriptionId&, const SubscriptionId&) = default;
};

template <class... Args>
class Event {
    // The class that declares a handler method: `&Derived::Method` may name a base's method.
    template <class Method>
    struct Declaring {
        static_assert(sizeof(Method) == 0, "a handler is a component's method void (C::*)(Args...)");
        using Class = Component;
    };
    template <class C>
    struct Declaring<void (C::*)(Args...)> {
        static_assert(std::is_base_of_v<Component, C>, "handlers are components or plain functions");
        using Class = C;
    };
    template <auto Method>
    using HandlerClass = typename Declaring<decltype(Method)>::Class;

public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Release(m_list); }

    /// Adds `Method` of `component` to the end of the list (twice if subscribed twice):
    /// `event.Subscribe<&Door::Open>(this)`.
    template <auto Method>
    void Subscribe(HandlerClass<Method>* component) {
        Entry e;
        e.owner = component->Id();
        e.thunk = &Thunk<Method>;
        e.method = &kMethodTag<Method>;
        Writable().push_back(std::move(e));
    }

    /// Removes the earliest subscription of `Method` on `component`; does nothing without one.
    template <auto Method>
    void Unsubscribe(HandlerClass<Method>* component) {
        const ComponentId owner = component->Id();
        RemoveFirst([&](const Entry& e) { return e.method == &kMethodTag<Method> && e.owner == owner; });
    }

    /// Adds a plain function; keep the id to remove it.
    SubscriptionId Subscribe(std::function<void(Args...)> handler) {
        Entry e;
        e.token = ++m_nextToken;
        e.function = std::move(handler);
        SubscriptionId id{e.token};
        Writable().push_back(std::move(e));
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        RemoveFirst([&](const Entry& e) { return e.token != 0 && e.token == id.value; });
    }

    /// Calls every handler subscribed when the raise began, in order.
    void Raise(Args... args) const {
        List* list = m_list;
        if (!list) return;
        ++list->raising;
        for (const Entry& e : list->entries) {
            if (e.thunk) {
                if (Component* c = detail::ResolveComponent(e.owner)) e.thunk(c, args...);
            } else {
                e.function(args...);
            }
        }
        --list->raising;
        if (list != m_list && list->raising == 0) delete list;
    }

    [[nodiscard]] std::size_t Count() const { return m_list ? m_list->entries.size() : 0; }

private:
    using Thunk_t = void (*)(Component*, Args...);

    struct Entry {
        ComponentId owner;
        Thunk_t thunk = nullptr;       // null for a plain function
        const void* method = nullptr;  // which method the thunk calls
        std::uint64_t token = 0;       // a plain function's subscription
        std::function<void(Args...)> function;
    };
    struct List {
        std::vector<Entry> entries;
        int raising = 0;
    };

    template <auto Method>
    static void Thunk(Component* c, Args... args) {
        (static_cast<HandlerClass<Method>*>(c)->*Method)(args...);
    }

    // One per method: the linker may fold thunks whose code is the same, never these.
    template <auto Method>
    static inline char kMethodTag = 0;

    // Copy on write while a raise is walking the current list.
    std::vector<Entry>& Writable() {
        if (!m_list) {
            m_list = new List;
        } else if (m_list->raising > 0) {
            List* copy = new List{m_list->entries, 0};
            m_list = copy;  // the raise still holds the old list and frees it when done
        }
        return m_list->entries;
    }

    template <class Match>
    void RemoveFirst(Match match) {
        if (!m_list) return;
        auto& entries = m_list->entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (match(entries[i])) {
                std::vector<Entry>& writable = Writable();
                writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    static void Release(List* list) {
        if (list && list->raising == 0) delete list;
    }

    mutable List* m_list = nullptr;
    std::uint64_t m_nextToken = 0;
};

}  // namespace Engine
