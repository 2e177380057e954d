/*
 * Finds level files, loads each with LoadLevelFile and turns every failure into a line of output
 * and a count. Without an explicit file list, the assets folder is scanned first, and misnamed
 * files and gaps in the numbering join the same count. One bad file does not stop the run, and the
 * count decides the exit status.
 */
#include "core/level/validate.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <system_error>

#include "engine/json/json_reader.h"
#include "engine/assets.h"

namespace Zorvik::Brikolt {

using namespace Engine::Json;

namespace {

// The number of "Level-<N>.json" as the game names it ("Level/Level-" + N), or -1.
int LevelNumber(const std::string& fileName) {
    constexpr std::string_view prefix = "Level-", suffix = ".json";
    // At least one character must remain between prefix and suffix, so "Level-.json" is refused
    // here and digits[0] below exists.
    if (fileName.size() <= prefix.size() + suffix.size() || !fileName.starts_with(prefix) ||
        !fileName.ends_with(suffix))
        return -1;
    std::string digits = fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    // Six digits at most keep std::stoi within int. A leading zero is refused because the game
    // builds names from a plain number: "Level-07.json" would never be asked for.
    if (digits.size() > 6 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoi(digits);
}

// The shipped level files in number order; names the game would never load, and gaps, are
// reported as problems.
std::vector<std::filesystem::path> ShippedLevels(std::ostream& err, int& problems) {
    std::filesystem::path folder = Engine::AssetPath("levels");
    // Directory iteration has no defined order; the map's sorted keys give the number order that
    // the gap check relies on.
    std::map<int, std::filesystem::path> numbered;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    if (ec) {
        err << FormatJsonError(folder.string(), "$", "cannot be read") << '\n';
        ++problems;
        return {};
    }
    for (; it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with("Level-") || !name.ends_with(".json")) continue;
        if (int number = LevelNumber(name); number > 0) {
            numbered.emplace(number, it->path());
        } else {
            err << FormatJsonError(it->path().string(), "$",
                                   "is never loaded: level files are named Level-<number>.json")
                << '\n';
            ++problems;
        }
    }
    if (numbered.empty()) {
        err << FormatJsonError(folder.string(), "$", "holds no Level-<number>.json files") << '\n';
        ++problems;
        return {};
    }
    std::vector<std::filesystem::path> files;
    // `expected` is the next number due. With files 1, 2 and 5, it stands at 3 when 5 comes up, so
    // 3 and 4 are reported and it moves on to 6.
    int expected = 1;
    for (const auto& [number, path] : numbered) {
        for (; expected < number; ++expected) {
            err << FormatJsonError((folder / ("Level-" + std::to_string(expected) + ".json")).string(), "$",
                                   "missing: the levels must run from Level-1 without gaps")
                << '\n';
            ++problems;
        }
        files.push_back(path);
        expected = number + 1;
    }
    return files;
}

}  // namespace

int ValidateLevels(const std::vector<std::filesystem::path>& files, const LevelContext& context, std::ostream& out,
                   std::ostream& err) {
    int problems = 0;
    std::vector<std::filesystem::path> checked = files.empty() ? ShippedLevels(err, problems) : files;
    for (const std::filesystem::path& file : checked) {
        std::string error;
        if (!LoadLevelFile(file, context, error)) {
            err << error << '\n';
            ++problems;
        }
    }
    // Naming problems and gaps count too, so there can be more problems than files checked.
    out << checked.size() << (checked.size() == 1 ? " level file" : " level files") << " checked, " << problems
        << (problems == 1 ? " problem" : " problems") << '\n';
    return problems > 0 ? 1 : 0;
}

}  // namespace Zorvik::Brikolt
