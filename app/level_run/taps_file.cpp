/*
 * Parses a taps script, one action per line, into a list sorted by time. A line such as "2.5 tap
 * 270 480" gives its time first, then the action, then what that action needs. ParseTaps splits
 * the lines and ReadAction reads the action, with ReadNumber and ReadInt doing the strict number
 * reading. The first bad line ends the parse with its file name and line number, and no partial
 * list is returned.
 */
#include "app/level_run/taps_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/json/file_text.h"
#include "engine/printable.h"

namespace Zorvik::Brikolt::App {
namespace {

constexpr float kViewWidth = 540.0f;
constexpr float kViewHeight = 960.0f;

bool ReadNumber(std::istringstream& in, double& value) {
    std::string word;
    if (!(in >> word)) return false;
    // Decimal only: stod would also take "0x10" (16) and "inf".
    if (word.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    std::size_t used = 0;
    try {
        // Throws on a word with no number in it, such as "-", and on one too large for a double,
        // such as "1e999"; both count as not a number.
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    // The whole word has to be used: "1.5-2" passes the character test, but stod stops after
    // "1.5".
    return used == word.size() && std::isfinite(value);
}

bool ReadInt(std::istringstream& in, int& value) {
    double number = 0;
    // Judged by value, not by spelling: "3.0" and "1e2" give 3 and 100, while "2.5" is refused.
    // The size limit keeps the cast below within an int.
    if (!ReadNumber(in, number) || number != std::floor(number) || std::fabs(number) > 1e9) return false;
    value = static_cast<int>(number);
    return true;
}

// Reads the action named `verb` and what follows it on its line into `action`: nothing when it
// is well formed, else why it is not.
std::string ReadAction(const std::string& verb, std::istringstream& in, TapAction& action) {
    if (verb == "tap") {
        double x = 0, y = 0;
        if (!ReadNumber(in, x) || !ReadNumber(in, y)) return "tap needs two numbers: x and y in view pixels";
        // The edges belong to the view, so 540 and 960 are accepted.
        if (x < 0 || x > kViewWidth || y < 0 || y > kViewHeight) return "tap point is outside the 540x960 view";
        action.kind = TapAction::Kind::Tap;
        action.point = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    }
    if (verb == "tap-piece") {
        if (!ReadInt(in, action.propIndex)) return "tap-piece needs a whole propIndex";
        action.kind = TapAction::Kind::TapPiece;
        return {};
    }
    // The actions that take nothing after them.
    static const std::map<std::string, TapAction::Kind> plain{
        {"undo", TapAction::Kind::Undo},
        {"hint", TapAction::Kind::Hint},
        {"ad-close", TapAction::Kind::AdClose},
        {"ad-finish", TapAction::Kind::AdFinish},
        {"background", TapAction::Kind::Background},
        {"foreground", TapAction::Kind::Foreground},
        {"back", TapAction::Kind::Back},
    };
    const auto found = plain.find(verb);
    if (found == plain.end())
        return "unknown action '" + Engine::Printable(verb) +
               "' (tap, tap-piece, undo, hint, ad-close, ad-finish, background, foreground or back)";
    action.kind = found->second;
    return {};
}

}  // namespace

std::optional<std::vector<TapAction>> ParseTaps(const std::string& text, const std::string& fileName,
                                                std::string& error) {
    std::vector<TapAction> actions;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line an editor
        // shows.
        ++number;
        auto bad = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        std::istringstream in(raw);
        std::string first;
        // A # starts a comment only as the first thing on a line; after an action it is refused as
        // extra text.
        if (!(in >> first) || first[0] == '#') continue;
        // The time word gets a stream of its own because ReadNumber takes its word from a stream,
        // and this one has already been read.
        std::istringstream head(first);
        TapAction action;
        action.line = number;
        if (!ReadNumber(head, action.seconds) || action.seconds < 0)
            return bad("'" + Engine::Printable(first) + "' is not a time in seconds, 0 or more");
        std::string verb;
        if (!(in >> verb))
            return bad(
                "an action (tap, tap-piece, undo, hint, ad-close, ad-finish, background, foreground or back) must "
                "follow the time");
        if (const std::string why = ReadAction(verb, in, action); !why.empty()) return bad(why);
        std::string extra;
        if (in >> extra) return bad("unexpected '" + Engine::Printable(extra) + "' at the end of the line");
        actions.push_back(action);
    }
    // Lines may come in any order in the file, but the runner walks the list forwards and takes
    // the last entry as the latest. The stable sort keeps actions with equal times in file order,
    // so an undo written before a tap at 3 s still comes first.
    std::stable_sort(actions.begin(), actions.end(),
                     [](const TapAction& a, const TapAction& b) { return a.seconds < b.seconds; });
    return actions;
}

std::optional<std::vector<TapAction>> LoadTaps(const std::filesystem::path& file, std::string& error) {
    std::string reason;
    std::optional<std::string> text = Engine::ReadFileText(file, Engine::kTapsFileLimit, reason);
    if (!text) {
        error = Engine::Printable(file.string()) + ": " + reason;
        return std::nullopt;
    }
    // The name is made printable before it goes into messages, as it is in the read error above.
    return ParseTaps(*text, Engine::Printable(file.string()), error);
}

}  // namespace Zorvik::Brikolt::App
