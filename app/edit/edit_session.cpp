/*
 * Works out the number a level is proven under from its file name, and saves a document once its
 * proof has passed. SaveLevel produces the text a single time, so the bytes handed to the prover
 * are the ones written to disk.
 */
#include "app/edit/edit_session.h"

#include <charconv>

#include "app/edit/save_check.h"
#include "app/prove/level_prover.h"
#include "engine/store/atomic_file.h"

namespace Zorvik::Brikolt::App {

int LevelNumberOf(const std::filesystem::path& file) {
    const std::string stem = file.stem().string();
    constexpr std::string_view prefix = "Level-";
    int number = 0;
    if (stem.starts_with(prefix)) {
        const char* begin = stem.data() + prefix.size();
        const char* end = stem.data() + stem.size();
        // The digits must run to the end of the stem: "Level-12" gives 12, while "Level-12b" stops
        // at the b and "Level-0" fails the range test, so both fall back.
        auto [at, ec] = std::from_chars(begin, end, number);
        if (ec == std::errc() && at == end && number > 0) return number;
    }
    return kFirstOrderedLevel;
}

SaveResult SaveLevel(const LevelDocument& document, int number, const std::filesystem::path& scratch) {
    const std::string text = document.Text();
    const std::string name = document.File().filename().string();
    std::vector<std::string> problems = ProveBeforeSave(text, document.Level(), number, scratch);
    if (!problems.empty()) {
        std::string more = problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "";
        return {false, "not saved: " + name + " " + problems.front() + more, problems};
    }
    std::string error;
    if (!Engine::WriteFileAtomically(document.File(), text, error)) return {false, error, {}};
    return {true, "saved " + name + ": proven", {}};
}

}  // namespace Zorvik::Brikolt::App
