// Engine overheads against the plainest code that does the same work.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "idle_reference.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace {

int g_sink = 0;

class Listener : public Engine::Component {
public:
    void Heard(int value) { g_sink += value; }
};

void EventRaiseOurs(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Event<int> event;
    std::vector<Listener*> listeners;
    for (int i = 0; i < 4; ++i) {
        auto& l = runtime.CreateObject("listener")->AddComponent<Listener>();
        event.Subscribe(&l, &Listener::Heard);
    }
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(g_sink);
    }
}
BENCHMARK(EventRaiseOurs)->Name("event_raise/ours");

void EventRaiseReference(benchmark::State& state) {
    std::vector<std::unique_ptr<Listener>> owners;
    std::vector<std::function<void(int)>> handlers;
    for (int i = 0; i < 4; ++i) {
        owners.push_back(std::make_unique<Listener>());
        Listener* l = owners.back().get();
        handlers.emplace_back([l](int v) { l->Heard(v); });
    }
    for (auto _ : state) {
        for (auto& h : handlers) h(1);
        benchmark::DoNotOptimize(g_sink);
    }
}
BENCHMARK(EventRaiseReference)->Name("event_raise/reference");

class Idle : public Engine::Component {
public:
    void OnUpdate() override { benchmark::ClobberMemory(); }
};

void IdleFrameOurs(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) runtime.CreateObject("idle")->AddComponent<Idle>();
    runtime.RunFrame();
    for (auto _ : state) runtime.RunFrame();
}
BENCHMARK(IdleFrameOurs)->Name("idle_frame/ours");

void IdleFrameReference(benchmark::State& state) {
    std::vector<std::unique_ptr<IdleReferenceItem>> items;
    for (int i = 0; i < 1000; ++i) items.push_back(MakeIdleReferenceItem());
    for (auto _ : state) {
        for (auto& item : items) item->Update();
    }
}
BENCHMARK(IdleFrameReference)->Name("idle_frame/reference");

}  // namespace
