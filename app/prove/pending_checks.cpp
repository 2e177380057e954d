/*
 * Reads the list of excused checks and works out which check a problem text belongs to. Both paths
 * go through IsPendableCheck, so a check missing from the table can be neither listed nor excused.
 */
#include "app/prove/pending_checks.h"

#include <array>
#include <fstream>

namespace Zorvik::Brikolt::App {

namespace {

constexpr std::array kPendable = {"near copy", "no thought", "curve", "knife edge", "random weight", "small piece"};

}  // namespace

bool IsPendableCheck(const std::string& check) {
    for (const char* known : kPendable) {
        if (check == known) return true;
    }
    return false;
}

std::string CheckOf(const std::string& problem) {
    const std::size_t colon = problem.find(':');
    // "curve: 2.5 bits" gives "curve"; a text with no colon, or with an unknown word before it,
    // gives an empty string, which callers treat as not excusable.
    if (colon == std::string::npos) return {};
    const std::string check = problem.substr(0, colon);
    return IsPendableCheck(check) ? check : std::string();
}

std::optional<PendingChecks> ReadPendingChecks(const std::filesystem::path& file, std::string& error) {
    PendingChecks pending;
    std::ifstream in(file);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        const std::size_t space = line.find(' ');
        int level = 0;
        try {
            // "Level-12 near copy" has its space at 8, so two characters from 6 are parsed.
            // Anything that fails leaves level at 0, which is rejected below.
            if (line.rfind("Level-", 0) == 0 && space != std::string::npos)
                level = std::stoi(line.substr(6, space - 6));
        } catch (const std::exception&) {
            level = 0;
        }
        const std::string check = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (level < 1 || !IsPendableCheck(check)) {
            error = file.string() + ":" + std::to_string(lineNumber) + ": want \"Level-N check\", the check one of " +
                    "near copy, no thought, curve, knife edge, random weight, small piece";
            return std::nullopt;
        }
        // The set merges repeated lines.
        pending.emplace(level, check);
    }
    return pending;
}

}  // namespace Zorvik::Brikolt::App
