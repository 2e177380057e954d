// The strict level reader against a plain parse of the same text: refusing repeated keys
// and deep nesting must cost little over what nlohmann-json does anyway.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/json_reader.h"

namespace {

// A list of 100k small objects, the shape of a level's pieces.
const std::string& BigList() {
    static const std::string text = [] {
        std::string out = "{\"pieces\": [";
        for (int i = 0; i < 100000; ++i) {
            if (i) out += ',';
            out +=
                "{\"propIndex\": " + std::to_string(i) + ", \"position\": [1.5, -2.25], \"isInSleepingState\": true}";
        }
        return out + "]}";
    }();
    return text;
}

void LevelParseOurs(benchmark::State& state) {
    const std::string& text = BigList();
    std::string error;
    for (auto _ : state) {
        auto value = Engine::Json::ParseStrictJson(text, "big.json", error);
        if (!value) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(LevelParseOurs)->Name("level_parse/ours")->Unit(benchmark::kMillisecond);

void LevelParseReference(benchmark::State& state) {
    const std::string& text = BigList();
    for (auto _ : state) {
        auto value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(LevelParseReference)->Name("level_parse/reference")->Unit(benchmark::kMillisecond);

}  // namespace
