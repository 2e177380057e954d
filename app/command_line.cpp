/*
 * Turns the program's arguments into a CommandLine or into one sentence saying why they are
 * refused. ParseCommandLine answers help and version first, lets ReadCommand settle the command,
 * passes the options one by one to ReadOption, and has CheckCombinations judge the result once all
 * words are read. The helpers return an empty string for success and the refusal otherwise, and
 * the readers share the index `i`, which they move as they consume words. A new option needs an
 * entry in the Options table as well as code that reads it. No file is opened here, so a path is
 * checked only for being present and not empty.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "engine/printable.h"

namespace Zorvik::Brikolt::App {
namespace {

// Far beyond any player's progress, and far from int's end, so stored counters never wrap.
constexpr int kMostLevel = 1000000;

// Accepts a whole decimal number of at least `least` and nothing else. from_chars takes no leading
// space or plus sign and reports a number too big for int through `ec`. The test on `end` refuses
// leftovers: for "12x" parsing stops at the x, so the result is nothing, not 12. An empty text
// also gives nothing.
std::optional<int> ParseCount(const std::string& text, int least) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < least) return std::nullopt;
    return value;
}

// Which options each command takes.
const std::map<std::string, std::set<std::string>>& Options() {
    // Built on first use and never changed, so references and iterators into it stay valid.
    // --verbose is not listed because ParseCommandLine admits it for every command, and help and
    // version are answered before the table is consulted.
    static const std::map<std::string, std::set<std::string>> options{
        {"play",
         {"--headless", "--screenshot", "--level", "--level-file", "--taps", "--solution", "--hints", "--frames",
          "--data-dir"}},
        {"headless", {"--frames", "--data-dir"}},
        {"validate", {"--data-dir"}},
        {"prove", {"--level", "--jobs", "--report", "--deep", "--strict", "--data-dir"}},
        {"edit", {"--level", "--level-file", "--new", "--frames", "--data-dir"}},
        {"prefs", {"--data-dir"}},
        {"analytics", {"--data-dir"}},
    };
    return options;
}

}  // namespace

std::string Usage() {
    // The adjacent literals join into one string, so each line must carry its own line break. The
    // text is not generated from Options(), so a change to the table has to be repeated here by
    // hand.
    return "usage: brikolt <command> [options]\n"
           "\n"
           "commands:\n"
           "  play [--level N | --level-file FILE] [--frames N]\n"
           "                        open the game's window (the default command)\n"
           "  play --screenshot FILE.png --frames N [--level N] [--taps FILE]\n"
           "                        render N frames with no window and save the last one\n"
           "  play --headless [--level N] [--taps FILE | --solution] [--hints] [--frames N]\n"
           "                        play a level with no window; prints every game event as one\n"
           "                        JSON object per line, then the outcome. --hints presses the\n"
           "                        hint button whenever no hint is playing and it can play one\n"
           "                        (the level starts with at least one hint power per solution step)\n"
           "  headless --frames N   boot with no window and run N frames on the virtual clock\n"
           "  validate [FILE...]    check level files (all of levels/ by default)\n"
           "  prove [--level N] [--jobs J] [--report DIR] [--deep] [--strict]\n"
           "                        play every level (or level N) many ways on the virtual clock:\n"
           "                        its solution wins at natural speeds and a frame off, its tap\n"
           "                        orders are counted, no level copies another or needs no\n"
           "                        thought, all of it inside the play area; one line a level.\n"
           "                        --report DIR writes curve.csv and curve.svg (bits per level);\n"
           "                        --deep counts heavy levels in full into levels/deep-counts.tsv;\n"
           "                        --strict also fails what levels/prove-pending.txt excuses\n"
           "  edit --level N | --level-file FILE | --new FILE [--frames N]\n"
           "                        the level editor (--new: a level from nothing): place pieces,\n"
           "                        parts, zones and mechanisms from the palette, drag them on the\n"
           "                        grid, drag targets' ghosts; R/E rotate, +/- scale, D copy, Del\n"
           "                        delete, I inspect, Ctrl+Z/Ctrl+Shift+Z undo/redo; P test-plays\n"
           "                        (its taps can become the solution: U), S proves and saves;\n"
           "                        --frames N closes it after N frames\n"
           "  prefs                 print every stored setting as key=value, sorted\n"
           "  analytics             print the analytics outboxes, one call a line\n"
           "\n"
           "options:\n"
           "  --level-file FILE     play: this level file in place of the stored level (any play form)\n"
           "  --data-dir DIR        where stored settings and outboxes live (default:\n"
           "                        $BRIKOLT_DATA_DIR, else $XDG_DATA_HOME/brikolt,\n"
           "                        else ~/.local/share/brikolt)\n"
           "  --verbose             log what a run does, not only what goes wrong\n"
           "  --help, -h            print this text\n"
           "  --version             print the program's name and version\n"
           "\n"
           "taps file: one action a line, seconds counted from the level's start:\n"
           "  <seconds> tap <x> <y>          press and release at that point of the 540x960 view\n"
           "  <seconds> tap-piece <index>    press and release on the piece with that propIndex\n"
           "  <seconds> undo                 undo the last move\n"
           "  <seconds> hint                 press the hint button\n"
           "  <seconds> ad-close             close the test ad on screen\n"
           "  <seconds> ad-finish            let the rewarded video run to its end\n"
           "  <seconds> background           the window loses focus\n"
           "  <seconds> foreground           the window regains focus (an app-open ad may greet it)\n"
           "  <seconds> back                 Escape: close the panel on top when it has a close control\n"
           "  blank lines and lines starting with # are skipped\n";
}

namespace {

// The command and any --data-dir given before it. Returns why the words are refused, or nothing.
std::string ReadCommand(const std::vector<std::string>& arguments, std::size_t& i, CommandLine& line) {
    // Global options may come before the command, as is usual on Unix.
    std::optional<std::string> leadingDataDir;
    // Taken only when a value follows. A --data-dir that is the last word is left for the main
    // loop, which answers that it needs a folder. If the option is repeated here, the last value
    // wins.
    while (i + 1 < arguments.size() && arguments[i] == "--data-dir") {
        leadingDataDir = arguments[i + 1];
        i += 2;
    }
    // rfind with position 0 can match only at the start, so this is a test for a leading dash. A
    // word with a dash is not consumed: for `brikolt --level 3` the index stays on --level, the
    // command becomes play, and the main loop reads the level.
    if (i < arguments.size() && arguments[i].rfind("-", 0) != 0) line.command = arguments[i++];
    if (line.command.empty()) line.command = "play";
    auto known = Options().find(line.command);
    // Whatever gets past this line is a key of the table, which lets ParseCommandLine use at()
    // without a check of its own.
    if (known == Options().end()) return "unknown command '" + Engine::Printable(line.command) + "'";
    // The folder is held back until now because the table can be asked only once the command is
    // known. The empty value is refused here because this path does not go through ReadPath.
    if (leadingDataDir) {
        if (!known->second.count("--data-dir")) return "unknown option '--data-dir' for '" + line.command + "'";
        if (leadingDataDir->empty()) return "--data-dir needs a folder";
        line.dataDir = *leadingDataDir;
    }
    return {};
}

// An option that names a file or folder. Returns why it is refused, or nothing.
std::string ReadPath(const std::string& a, const std::optional<std::string>& v, CommandLine& line) {
    // The option, where its value goes and what it needs.
    struct PathOption {
        const char* name;
        std::optional<std::filesystem::path> CommandLine::*field;
        const char* needs;
    };
    // Each row ties an option to the member it fills through a pointer to member. --new shares
    // `levelFile` with --level-file, so CheckCombinations sees a new file as a level file too;
    // `newLevel` tells them apart.
    static const PathOption paths[] = {
        {"--data-dir", &CommandLine::dataDir, "a folder"},
        {"--screenshot", &CommandLine::screenshot, "a .png file"},
        {"--level-file", &CommandLine::levelFile, "a level file"},
        {"--new", &CommandLine::levelFile, "the level file to make"},
        {"--taps", &CommandLine::taps, "a file"},
        {"--report", &CommandLine::report, "a folder"},
    };
    for (const PathOption& path : paths) {
        if (a != path.name) continue;
        if (!v || v->empty()) return a + " needs " + path.needs;
        line.*path.field = *v;
        if (a == "--new") line.newLevel = true;
    }
    // A name that matches no row also ends here as a success. The caller's check against Options()
    // keeps unknown names out, so an option listed there but read nowhere would be silently
    // ignored.
    return {};
}

// One option, with its value taken from the next argument where it has one. Returns why it is
// refused, or nothing.
std::string ReadOption(const std::vector<std::string>& arguments, std::size_t& i, CommandLine& line,
                       bool& framesGiven) {
    // Bound before value() moves `i`, so it still names the option after the option's value has
    // been consumed.
    const std::string& a = arguments[i];
    auto value = [&]() -> std::optional<std::string> {
        if (i + 1 >= arguments.size()) return std::nullopt;
        // Leaves `i` on the value, and the caller's loop then steps past it. The next word is
        // taken whatever it looks like: `--frames --hints` tries "--hints" as the number and is
        // refused.
        return arguments[++i];
    };
    if (a == "--verbose") {
        line.verbose = true;
    } else if (a == "--headless") {
        line.headless = true;
    } else if (a == "--solution") {
        line.solution = true;
    } else if (a == "--hints") {
        line.hints = true;
    } else if (a == "--deep") {
        line.deep = true;
    } else if (a == "--strict") {
        line.strict = true;
    } else if (a == "--frames") {
        auto v = value();
        // Zero is a valid count, so `framesGiven`, not the number, tells CheckCombinations that
        // the option was present.
        auto n = v ? ParseCount(*v, 0) : std::nullopt;
        if (!n) return "--frames needs a whole number of frames, 0 or more";
        line.frames = *n;
        framesGiven = true;
    } else if (a == "--jobs") {
        auto v = value();
        auto n = v ? ParseCount(*v, 1) : std::nullopt;
        if (!n) return "--jobs needs a number of worker processes, 1 or more";
        line.jobs = *n;
    } else if (a == "--level") {
        auto v = value();
        auto n = v ? ParseCount(*v, 1) : std::nullopt;
        // ParseCount checks only the lower bound. Level 1000000 passes and 1000001 is refused
        // here, before it can reach the stored counters.
        if (!n || *n > kMostLevel) return "--level needs a level number from 1 to " + std::to_string(kMostLevel);
        line.level = *n;
    } else {
        // value() runs before ReadPath looks at the name, so an option that falls through to here
        // takes the next word with it. A new option without a value needs its own branch above.
        return ReadPath(a, value(), line);
    }
    return {};
}

// Options that make no sense together or without another. Returns why, or nothing.
std::string CheckCombinations(const CommandLine& line, bool framesGiven) {
    // These rules run after the last word is read, so the order in which options were typed does
    // not matter. The first rule broken supplies the message.
    if (line.command == "headless" && !framesGiven) return "headless needs --frames N";
    if (line.headless && line.screenshot) return "--headless and --screenshot do not go together";
    if (line.screenshot && !framesGiven) return "--screenshot needs --frames N";
    // A play with neither --headless nor --screenshot opens the window, and there the taps come
    // from the player.
    if (line.command == "play" && !line.headless && !line.screenshot && (line.taps || line.solution)) {
        return "--taps and --solution play with --headless or --screenshot";
    }
    if (line.taps && line.solution) return "--taps and --solution do not go together";
    // --screenshot alone is not enough here, unlike for --taps and --solution.
    if (line.hints && !line.headless) return "--hints plays with --headless";
    if (line.hints && line.solution) return "--hints and --solution do not go together";
    // The two sides are equal when both are given or neither is, so a bare `edit` and `edit
    // --level 3 --new a.json` are both refused. --new counts through `levelFile`.
    if (line.command == "edit" && line.level.has_value() == line.levelFile.has_value()) {
        return "edit needs one of --level N, --level-file FILE and --new FILE";
    }
    return {};
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    // A result holds either a command line and an empty reason, or no command line and the reason.
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    CommandLine line;
    // Searched for among all the words before any is judged, so `brikolt nonsense --help` still
    // prints the help. With --version also present, help wins.
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end() ||
        std::find(arguments.begin(), arguments.end(), "-h") != arguments.end()) {
        line.command = "help";
        return {line, {}};
    }
    if (std::find(arguments.begin(), arguments.end(), "--version") != arguments.end()) {
        line.command = "version";
        return {line, {}};
    }
    std::size_t i = 0;
    // Leaves `i` on the first word after the command, where the loop below starts.
    if (std::string why = ReadCommand(arguments, i, line); !why.empty()) return fail(why);
    const std::set<std::string>& known = Options().at(line.command);
    bool framesGiven = false;
    for (; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Only validate takes plain words, as files to check. A file whose name starts with a dash
        // would be read as an option, so it has to be written with a folder in front, such as
        // ./-a.json.
        if (a.rfind("-", 0) != 0) {
            if (line.command == "validate") {
                line.files.emplace_back(a);
                continue;
            }
            return fail("unexpected argument '" + Engine::Printable(a) + "' for '" + line.command + "'");
        }
        // ReadOption knows the options but not which command each belongs to, so that is settled
        // first: `prefs --level 3` stops here.
        if (a != "--verbose" && !known.count(a))
            return fail("unknown option '" + Engine::Printable(a) + "' for '" + line.command + "'");
        if (std::string why = ReadOption(arguments, i, line, framesGiven); !why.empty()) return fail(why);
    }
    if (std::string why = CheckCombinations(line, framesGiven); !why.empty()) return fail(why);
    return {line, {}};
}

}  // namespace Zorvik::Brikolt::App
