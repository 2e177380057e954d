#include <gtest/gtest.h>

#include "engine/event.h"
#include "engine/runtime.h"

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

struct Listener : Component {
    Calls* calls = nullptr;
    std::string name;
    std::function<void()> also;
    void Heard(int value) {
        calls->push_back(name + std::to_string(value));
        if (also) also();
    }
    void Other(int) { calls->push_back(name + "-other"); }
};

struct Events : ::testing::Test {
    Runtime runtime;
    Event<int> event;
    Calls calls;
    Listener& Make(const std::string& name) {
        auto& l = runtime.CreateObject(name)->AddComponent<Listener>();
        l.calls = &calls;
        l.name = name;
        return l;
    }
};

}  // namespace

TEST_F(Events, HandlersRunInSubscriptionOrderAndNothingWithoutThem) {
    event.Raise(0);
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.Subscribe(&b, &Listener::Heard);
    event.Subscribe(&a, &Listener::Heard);
    event.Subscribe([&](int v) { calls.push_back("f" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"b1", "a1", "f1"}));
}

TEST_F(Events, UnsubscribeRemovesOneMatchingSubscriptionOrNothing) {
    Listener& a = Make("a");
    event.Unsubscribe(&a, &Listener::Heard);  // never subscribed: no effect
    event.Subscribe(&a, &Listener::Heard);
    event.Subscribe(&a, &Listener::Other);
    event.Subscribe(&a, &Listener::Heard);
    event.Unsubscribe(&a, &Listener::Heard);
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"a-other", "a1"}));
}

TEST_F(Events, ARaiseWalksTheListAsItWasWhenItBegan) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& late = Make("late");
    a.also = [&] {
        event.Unsubscribe(&b, &Listener::Heard);
        event.Subscribe(&late, &Listener::Heard);
    };
    event.Subscribe(&a, &Listener::Heard);
    event.Subscribe(&b, &Listener::Heard);
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"a1", "b1"})) << "b still hears this raise, late does not";
    calls.clear();
    a.also = nullptr;
    event.Raise(2);
    EXPECT_EQ(calls, (Calls{"a2", "late2"}));
}

TEST_F(Events, ANestedRaiseFinishesFirst) {
    Event<int> inner;
    Listener& a = Make("a");
    Listener& b = Make("b");
    Listener& c = Make("c");
    a.also = [&] { inner.Raise(9); };
    event.Subscribe(&a, &Listener::Heard);
    event.Subscribe(&b, &Listener::Heard);
    inner.Subscribe(&c, &Listener::Heard);
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"a1", "c9", "b1"}));
}

TEST_F(Events, ADestroyedHandlerIsSkippedNotTouched) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    event.Subscribe(&a, &Listener::Heard);
    event.Subscribe(&b, &Listener::Heard);
    runtime.Destroy(a.ObjectHandle());
    runtime.RunFrame();
    event.Raise(1);
    EXPECT_EQ(calls, (Calls{"b1"}));
}
