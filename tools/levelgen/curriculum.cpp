#include "tools/levelgen/curriculum.h"

namespace Zorvik::Brikolt::LevelGen {

namespace {

struct Row {
    const char* archetype;
    int size;
    float difficulty;
};

// The curve. Levels 1-5 each teach one idea: wake a piece, take several turns, order matters,
// throw a blocker away, leave a piece asleep. Then each idea comes back bigger (a piece more,
// a second pit, a hanging blocker, a blocker that costs nothing), then side by side with
// another, then a puzzle on a shelf above another, growing to eight pieces.
constexpr Row kRows[] = {
    // 1-5: the lessons
    {"drop", 1, 0.0f},
    {"posts", 2, 0.0f},
    {"tube", 2, 0.0f},
    {"clear", 1, 0.0f},
    {"keep", 1, 0.0f},
    // 6-15: the other basics, small
    {"bridge", 1, 0.0f},
    {"shelf", 1, 0.0f},
    {"clear", 1, 0.3f},
    {"tube", 3, 0.0f},
    {"course", 1, 0.0f},
    {"clear", 1, 0.6f},
    {"twin", 4, 0.0f},
    {"bridge", 1, 0.5f},
    {"keep", 1, 0.3f},
    {"tube", 2, 0.5f},
    // 16-30: bigger, and first pairs
    {"twin", 4, 0.1f},
    {"shelf", 2, 0.0f},
    {"clear", 2, 0.0f},
    {"bridge", 2, 0.0f},
    {"belt", 2, 0.0f},
    {"twin", 4, 0.3f},
    {"course", 2, 0.0f},
    {"clear", 2, 0.3f},
    {"tube", 3, 0.5f},
    {"twin", 4, 0.4f},
    {"decker", 5, 0.1f},
    {"course", 1, 0.5f},
    {"clear", 2, 0.6f},
    {"twin", 4, 0.5f},
    {"decker", 5, 0.2f},
    // 31-50: pairs and decks, four to six pieces
    {"tube", 4, 0.5f},
    {"twin", 4, 0.6f},
    {"decker", 5, 0.3f},
    {"bridge", 1, 0.6f},
    {"twin", 4, 0.7f},
    {"decker", 6, 0.3f},
    {"tube", 5, 0.0f},
    {"decker", 5, 0.4f},
    {"twin", 4, 0.8f},
    {"push", 2, 0.0f},
    {"course", 2, 0.5f},
    {"decker", 6, 0.5f},
    {"tube", 4, 0.9f},
    {"twin", 4, 0.9f},
    {"decker", 6, 0.5f},
    {"shelf", 2, 0.5f},
    {"decker", 6, 0.6f},
    {"keep", 1, 0.5f},
    {"decker", 7, 0.6f},
    {"tube", 5, 0.5f},
    // 51-80: the full mix, six to eight pieces
    {"decker", 6, 0.6f},
    {"weigh", 2, 0.5f},
    {"decker", 7, 0.7f},
    {"clear", 2, 0.9f},
    {"decker", 7, 0.7f},
    {"tube", 5, 0.9f},
    {"decker", 7, 0.7f},
    {"course", 1, 0.9f},
    {"unlock", 2, 0.5f},
    {"twin", 4, 1.0f},
    {"decker", 8, 0.8f},
    {"tube", 4, 1.0f},
    {"gadgets", 8, 0.8f},
    {"bridge", 2, 0.9f},
    {"decker", 8, 0.8f},
    {"split", 2, 0.5f},
    {"decker", 8, 0.9f},
    {"tube", 5, 1.0f},
    {"decker", 8, 0.9f},
    {"course", 2, 1.0f},
    {"decker", 8, 0.9f},
    {"twin", 4, 1.0f},
    {"gadgets", 8, 0.9f},
    {"tube", 5, 0.95f},
    {"decker", 8, 1.0f},
    {"clear", 2, 1.0f},
    {"gadgets", 8, 1.0f},
    {"twin", 4, 1.0f},
    {"decker", 8, 1.0f},
    {"decker", 8, 1.0f},
};

}  // namespace

const std::vector<LevelPlan>& Curriculum() {
    static const std::vector<LevelPlan> plans = [] {
        std::vector<LevelPlan> out;
        int number = 0;
        for (const Row& row : kRows) {
            ++number;
            LevelPlan plan;
            plan.number = number;
            plan.recipe = {row.archetype, row.size, row.difficulty, number};
            plan.seed = 0x5EED0000ull + static_cast<std::uint64_t>(number) * 7919ull;
            out.push_back(plan);
        }
        return out;
    }();
    return plans;
}

}  // namespace Zorvik::Brikolt::LevelGen
