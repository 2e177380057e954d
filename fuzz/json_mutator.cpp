// A mutator that knows JSON: byte flips almost never keep a level valid, so most mutants here
// change one number, list or flag of a parsed input instead. That walks the shapes right up to
// the limits the loader enforces, where Box2D's assertions live.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using nlohmann::json;

void Collect(json& value, std::vector<json*>& out, int depth) {
    out.push_back(&value);
    if (depth > 64 || !value.is_structured()) return;
    for (json& child : value) Collect(child, out, depth + 1);
}

void MutateNumber(json& value, std::mt19937& rng) {
    // The values at the edges of the rules, and just past them.
    static constexpr std::array<double, 16> kEdges{0,     0.01, 0.0099, 0.005, 0.0049, 1e-4, 1000,   1000.1,
                                                   10000, -1e4, 35,     100,   0.1,    0.09, 1e-300, 3};
    double x = value.get<double>();
    switch (rng() % 6) {
        case 0: value = kEdges[rng() % kEdges.size()]; break;
        case 1: value = x * std::pow(10.0, static_cast<int>(rng() % 9) - 4); break;
        case 2: value = -x; break;
        case 3:
            value = x + std::uniform_real_distribution<double>(-1, 1)(rng) * std::fmax(std::fabs(x), 1e-3) * 0.01;
            break;
        case 4: value = std::nextafter(x, (rng() % 2) ? 1e9 : -1e9); break;
        default:
            if (std::fabs(x) < 1e15) value = static_cast<std::int64_t>(std::round(x));
            break;
    }
}

void Mutate(json& root, std::mt19937& rng) {
    std::vector<json*> values;
    Collect(root, values, 0);
    json& value = *values[rng() % values.size()];
    if (value.is_number()) {
        MutateNumber(value, rng);
    } else if (value.is_boolean()) {
        value = !value.get<bool>();
    } else if (value.is_array() && !value.empty()) {
        std::size_t i = rng() % value.size(), j = rng() % value.size();
        switch (rng() % 3) {
            case 0: value.insert(value.begin() + static_cast<std::ptrdiff_t>(i), value[j]); break;
            case 1: value.erase(i); break;
            default: std::swap(value[i], value[j]); break;
        }
    } else if (value.is_object() && !value.empty()) {
        auto it = value.begin();
        std::advance(it, rng() % value.size());
        value.erase(it);
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::mt19937 rng(seed);
    if (rng() % 4 != 0) {
        json root = json::parse(data, data + size, nullptr, false);
        if (!root.is_discarded()) {
            for (unsigned n = 1 + rng() % 3; n > 0; --n) Mutate(root, rng);
            std::string text = root.dump();
            if (text.size() <= maxSize) {
                std::memcpy(data, text.data(), text.size());
                return text.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
