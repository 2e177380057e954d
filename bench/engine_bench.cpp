// Engine overheads against the plainest code that does the same work.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "idle_reference.h"
#include "interleaved.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace {

// Both sides add to this, and DoNotOptimize on it at the end of each call keeps the additions from
// being dropped.
int g_sink = 0;

class Listener : public Engine::Component {
public:
    void Heard(int value) { g_sink += value; }
};

// Four listeners: the engine's event against a vector of std::function, 256 raises a turn.
void EventRaise(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Event<int> event;
    for (int i = 0; i < 4; ++i) {
        auto& l = runtime.CreateObject("listener")->AddComponent<Listener>();
        event.Subscribe<&Listener::Heard>(&l);
    }
    // The reference listeners belong to no runtime. This vector owns them, and unique_ptr keeps
    // their addresses fixed while the handlers hold raw pointers.
    std::vector<std::unique_ptr<Listener>> owners;
    std::vector<std::function<void(int)>> handlers;
    for (int i = 0; i < 4; ++i) {
        owners.push_back(std::make_unique<Listener>());
        Listener* l = owners.back().get();
        handlers.emplace_back([l](int v) { l->Heard(v); });
    }
    Bench::MeasureInterleaved(
        state,
        [&] {
            event.Raise(1);
            benchmark::DoNotOptimize(g_sink);
        },
        [&] {
            // One call on either side reaches four listeners, so a batch of 256 makes 1,024 calls
            // to Heard.
            for (auto& h : handlers) h(1);
            benchmark::DoNotOptimize(g_sink);
        },
        256);
}
BENCHMARK(EventRaise)->Name("event_raise");

class Idle : public Engine::Component {
public:
    // The barrier gives the update a body the compiler must keep. The reference item's Update has
    // the same one, so what differs is the cost of getting there.
    void OnUpdate() override { benchmark::ClobberMemory(); }
};

// A frame of 1,000 objects whose update does nothing, against 1,000 virtual calls.
void IdleFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) runtime.CreateObject("idle")->AddComponent<Idle>();
    // One frame outside the timing, so that first-frame work is not measured.
    runtime.RunFrame();
    std::vector<std::unique_ptr<IdleReferenceItem>> items;
    for (int i = 0; i < 1000; ++i) items.push_back(MakeIdleReferenceItem());
    Bench::MeasureInterleaved(
        state, [&] { runtime.RunFrame(); },
        [&] {
            for (auto& item : items) item->Update();
        },
        8);
}
BENCHMARK(IdleFrame)->Name("idle_frame");

}  // namespace
