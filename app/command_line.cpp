#include "app/command_line.h"

#include <charconv>

namespace Brikolt::App {
namespace {

std::optional<int> ParseCount(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::string Usage() {
    return "usage: brikolt <command> [options]\n"
           "\n"
           "commands:\n"
           "  headless --frames N   run N frames with no window on the virtual clock\n"
           "  prefs                 print every stored setting as key=value, sorted\n"
           "\n"
           "options:\n"
           "  --data-dir DIR        where stored settings live (default: $BRIKOLT_DATA_DIR,\n"
           "                        else $XDG_DATA_HOME/brikolt, else ~/.local/share/brikolt)\n"
           "  --help                print this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::size_t i = 0;
    if (i < arguments.size() && arguments[i].rfind("--", 0) != 0) line.command = arguments[i++];
    auto fail = [](std::string why) { return ParseResult{std::nullopt, std::move(why)}; };
    bool framesGiven = false;
    for (; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (a == "--help" || a == "-h") {
            line.command = "help";
            return {line, {}};
        } else if (a == "--data-dir") {
            auto v = value();
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            line.dataDir = *v;
        } else if (a == "--frames" && line.command == "headless") {
            auto v = value();
            auto n = v ? ParseCount(*v) : std::nullopt;
            if (!n) return fail("--frames needs a whole number of frames, 0 or more");
            line.frames = *n;
            framesGiven = true;
        } else {
            return fail("unknown option '" + a + "'" + (line.command.empty() ? "" : " for '" + line.command + "'"));
        }
    }
    if (line.command.empty()) return fail("no command given");
    if (line.command != "headless" && line.command != "prefs" && line.command != "help") {
        return fail("unknown command '" + line.command + "'");
    }
    if (line.command == "headless" && !framesGiven) return fail("headless needs --frames N");
    return {line, {}};
}

}  // namespace Brikolt::App
