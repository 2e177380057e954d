// The strict level reader against a plain parse of the same text: refusing repeated keys
// and deep nesting must cost little over what nlohmann-json does anyway.

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/json_reader.h"
#include "interleaved.h"

namespace {

// A list of 10k small objects, the shape of a level's pieces: about a megabyte, so that a
// run has a dozen turns or more of each side rather than one.
const std::string& BigList() {
    static const std::string text = [] {
        std::string out = "{\"pieces\": [";
        for (int i = 0; i < 10000; ++i) {
            if (i) out += ',';
            out +=
                "{\"propIndex\": " + std::to_string(i) + ", \"position\": [1.5, -2.25], \"isInSleepingState\": true}";
        }
        return out + "]}";
    }();
    return text;
}

void LevelParse(benchmark::State& state) {
    const std::string& text = BigList();
    std::string error;
    Bench::MeasureInterleaved(
        state,
        [&] {
            auto value = Engine::Json::ParseStrictJson(text, "big.json", error);
            if (!value) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(value);
        },
        [&] {
            auto value = nlohmann::json::parse(text);
            benchmark::DoNotOptimize(value);
        });
}
BENCHMARK(LevelParse)->Name("level_parse")->Unit(benchmark::kMillisecond);

}  // namespace
