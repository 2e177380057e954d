/*
 * Checks the strict JSON reader, which refuses repeated keys, too deep nesting and numbers that
 * are not finite, and names the place in a one-line error. A table pairs each text with its exact
 * error; a second test covers the variant that keeps key order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/json/json_reader.h"

namespace {

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(StrictJson, RefusesRepeatedKeysAndDeepNestingWithTheirPath) {
    struct Case {
        std::string text;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {Nested(Engine::Json::kMaxJsonDepth), ""},
        {Nested(Engine::Json::kMaxJsonDepth + 1),
         "f.json: $" + std::string(64 * 3, ' ') + ": nested deeper than 64 levels"},
        {R"({"a": [{"b": 1}, {"b": 2, "b": 3}]})", "f.json: $.a[1].b: key appears twice in the same object"},
        {R"({"a": {"b": 1}, "c": {"b": 2}})", ""},
        {R"([1, 2, 1e400])", "f.json: $[2]: is out of range (not a finite number)"},
        {"{\"a\":\n 1,}", "f.json: $: not JSON: syntax error at byte 9 (line 2, column 4)"},
        {"{\"" + std::string(1 << 20, 'k') + "\": 1, \"" + std::string(1 << 20, 'k') + "\": 2}",
         "f.json: $[\"" + std::string(60, 'k') + "...\"]: key appears twice in the same object"},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool parsed = Engine::Json::ParseStrictJson(c.text, "f.json", error).has_value();
        // The 192 spaces in the table hold the place of the long path and are swapped for it here.
        std::string expected = c.error;
        // The deep case's path is 64 "[0]" steps.
        if (const auto at = expected.find(std::string(64 * 3, ' ')); at != std::string::npos) {
            std::string steps;
            for (int i = 0; i < 64; ++i) steps += "[0]";
            expected.replace(at, 64 * 3, steps);
        }
        // Shows just the start of the text, as one case is about two megabytes long.
        EXPECT_EQ(parsed, expected.empty()) << c.text.substr(0, 80);
        EXPECT_EQ(error, expected) << c.text.substr(0, 80);
    }
}

TEST(StrictJson, KeepsTheFilesKeyOrderWhenAsked) {
    std::string error;
    auto value = Engine::Json::ParseStrictOrderedJson(R"({"z": 1, "a": {"y": 2, "b": 3}})", "f.json", error);
    ASSERT_TRUE(value) << error;
    // The default nlohmann::json object sorts its keys and would put "a" before "z", and "b"
    // before "y".
    EXPECT_EQ(value->dump(), R"({"z":1,"a":{"y":2,"b":3}})");
}

}  // namespace
