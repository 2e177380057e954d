/*
 * Checks the engine's Event: who is called, in what order, and what happens when the list of
 * handlers changes. Listeners write each call into one shared list, and a test compares that list
 * with the expected sequence. A subscription is identified by its component together with its
 * method, and a raise works on the list as it stood at its start.
 */
#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/runtime.h"

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

struct Listener : Component {
    Calls* calls = nullptr;
    std::string name;
    // Runs after the call has been recorded, which lets a test change subscriptions or raise
    // another event from inside a raise.
    std::function<void()> also;
    void Heard(int value) {
        calls->push_back(name + std::to_string(value));
        if (also) also();
    }
    void Other(int) { calls->push_back(name + "-other"); }
};

// Heard comes from the base; Shout is its own.
struct Loud : Listener {
    void Shout(int value) { calls->push_back(name + "!" + std::to_string(value)); }
};

// Two methods with the same code, which a linker may fold into one.
struct Counter : Component {
    int count = 0;
    void Up(int) { ++count; }
    void AlsoUp(int) { ++count; }
};

// Gives each test its own runtime, event and call list.
struct Events : ::testing::Test {
    Runtime runtime;
    Event<int> event;
    Calls calls;
    // L has to derive from Listener, since its call list and name are filled in here; the list
    // must be set before the first raise.
    template <class L = Listener>
    L& Make(const std::string& name) {
        auto& l = runtime.CreateObject(name)->AddComponent<L>();
        l.calls = &calls;
        l.name = name;
        return l;
    }
};

}  // namespace

TEST_F(Events, HandlersRunInSubscriptionOrderAndNothingWithoutThem) {
    // A raise without handlers does nothing and is not kept for later ones: no "b0" turns up in
    // the list below.
    event.Raise(0);
    Listener& a = Make("a");
    Listener& b = Make("b");
    // b subscribes before a although it was created later, which tells subscription order from
    // creation order.
    event.Subscribe<&Listener::Heard>(&b);
    event.Subscribe<&Listener::Heard>(&a);
    event.Subscribe([&](int v) { calls.push_back("f" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"b1", "a1", "f1"}));
}

TEST_F(Events, UnsubscribeRemovesOneMatchingSubscriptionOrNothing) {
    Listener& a = Make("a");
    event.Unsubscribe<&Listener::Heard>(&a);  // never subscribed: no effect
    event.Subscribe<&Listener::Heard>(&a);
    event.Subscribe<&Listener::Other>(&a);
    event.Subscribe<&Listener::Heard>(&a);
    // Of the two equal subscriptions the earlier one goes. Removing the later one would leave "a1"
    // ahead of "a-other".
    event.Unsubscribe<&Listener::Heard>(&a);
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"a-other", "a1"}));
}

TEST_F(Events, UnsubscribeTellsTheMethodsOfOneComponentApart) {
    Listener& a = Make("a");
    event.Subscribe<&Listener::Other>(&a);
    event.Subscribe<&Listener::Heard>(&a);
    event.Unsubscribe<&Listener::Heard>(&a);
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"a-other"}));

    auto& counter = runtime.CreateObject("counter")->AddComponent<Counter>();
    Event<int> counted;
    counted.Subscribe<&Counter::Up>(&counter);
    // Must find nothing to remove. Comparing the addresses of the compiled code would not do, as
    // both methods may share one.
    counted.Unsubscribe<&Counter::AlsoUp>(&counter);
    counted.Raise(1);
    EXPECT_EQ(counter.count, 1) << "AlsoUp was never subscribed, so Up stays";
}

TEST_F(Events, ABaseMethodIsSubscribedAndUnsubscribedThroughTheDerivedComponent) {
    Loud& loud = Make<Loud>("loud");
    // Heard is a member of Listener even when named through Loud, so the event has to accept a
    // base method for a derived component, and recognise it again on removal.
    event.Subscribe<&Loud::Heard>(&loud);
    event.Subscribe<&Loud::Shout>(&loud);
    event.Raise(1);
    event.Unsubscribe<&Loud::Heard>(&loud);
    event.Raise(2);
    EXPECT_EQ(calls, (Calls{"loud1", "loud!1", "loud!2"}));
}

TEST_F(Events, ARaiseWalksTheListAsItWasWhenItBegan) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& late = Make("late");
    // Changes the list from inside the first handler, while b is still waiting for its turn.
    a.also = [&] {
        event.Unsubscribe<&Listener::Heard>(&b);
        event.Subscribe<&Listener::Heard>(&late);
    };
    event.Subscribe<&Listener::Heard>(&a);
    event.Subscribe<&Listener::Heard>(&b);
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"a1", "b1"})) << "b still hears this raise, late does not";
    calls.clear();
    // Without this the second raise would remove and subscribe again.
    a.also = nullptr;
    event.Raise(2);
    EXPECT_EQ(calls, (Calls{"a2", "late2"}));
}

TEST_F(Events, ANestedRaiseFinishesFirst) {
    Event<int> inner;
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    // The inner event is raised in the middle of the outer one, so c is called before the outer
    // raise gets to b.
    a.also = [&] { inner.Raise(9); };
    event.Subscribe<&Listener::Heard>(&a);
    event.Subscribe<&Listener::Heard>(&b);
    inner.Subscribe<&Listener::Heard>(&c);
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"a1", "c9", "b1"}));
}

TEST_F(Events, ADestroyedHandlerIsSkippedNotTouched) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.Subscribe<&Listener::Heard>(&a);
    event.Subscribe<&Listener::Heard>(&b);
    runtime.Destroy(a.ObjectHandle());
    // Destruction waits for the end of a frame, so the handler is really gone only after this.
    runtime.RunFrame();
    // a was never unsubscribed: the event itself must notice that the component no longer exists.
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"b1"}));
}
