#include "services/outbox_reader.h"

#include <fstream>
#include <string>

#include "engine/json/json_reader.h"

namespace Zorvik::Brikolt::Services {

std::optional<nlohmann::ordered_json> ParseOutboxLine(std::string_view line) {
    std::string error;
    std::optional<nlohmann::ordered_json> parsed = Engine::Json::ParseStrictOrderedJson(line, "outbox", error);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    nlohmann::ordered_json& call = *parsed;
    const auto seq = call.find("seq");
    const auto kind = call.find("kind");
    // A number no writer reaches is damage, and continuing after it would wrap the numbering.
    if (seq == call.end() || !seq->is_number_unsigned() || seq->get<std::uint64_t>() > kMaxSequence ||
        kind == call.end() || !kind->is_string())
        return std::nullopt;
    return parsed;
}

OutboxContents ReadOutbox(const std::filesystem::path& file) {
    OutboxContents contents;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return contents;
    contents.exists = true;
    // A FIFO would block the reader forever, a device never end.
    if (!std::filesystem::is_regular_file(status)) {
        contents.notRegular = true;
        return contents;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return contents;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        if (auto call = ParseOutboxLine(line)) {
            contents.calls.push_back(std::move(*call));
        } else {
            contents.skippedLines.push_back(number);
        }
    }
    return contents;
}

std::uint64_t LastSequence(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return 0;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return 0;
    const auto size = static_cast<std::size_t>(in.tellg());
    // Look at a growing window at the end until it holds a whole call or is the whole file.
    for (std::size_t window = 64 * 1024;; window *= 4) {
        const std::size_t start = window < size ? size - window : 0;
        std::string tail(size - start, '\0');
        in.seekg(static_cast<std::streamoff>(start));
        in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
        if (!in) return 0;
        // The window's first line is cut short unless the window starts the file.
        std::size_t firstWhole = 0;
        if (start > 0) {
            const std::size_t newline = tail.find('\n');
            firstWhole = newline == std::string::npos ? tail.size() : newline + 1;
        }
        std::size_t end = tail.size();
        while (end > firstWhole) {
            std::size_t begin = tail.rfind('\n', end - 1);
            begin = (begin == std::string::npos || begin < firstWhole) ? firstWhole : begin + 1;
            if (begin < end) {
                if (auto call = ParseOutboxLine(std::string_view(tail).substr(begin, end - begin))) {
                    return (*call)["seq"].get<std::uint64_t>();
                }
            }
            if (begin == firstWhole) break;
            end = begin - 1;
        }
        if (start == 0) return 0;
    }
}

}  // namespace Zorvik::Brikolt::Services
