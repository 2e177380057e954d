#pragma once
// Reading an outbox back. A line that is not a whole call (the torn last line a crash leaves,
// or any damaged line) is skipped and counted, never fatal.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zorvik::Brikolt::Services {

/// The highest sequence number a call may carry; a line above it is damage, never continued.
inline constexpr std::uint64_t kMaxSequence = std::uint64_t{1} << 53;

struct OutboxContents {
    bool exists = false;
    /// Something other than a plain file is in the outbox's place; nothing was read from it.
    bool notRegular = false;
    /// Whole calls in file order: objects with an unsigned "seq" and a text "kind".
    std::vector<nlohmann::ordered_json> calls;
    /// 1-based numbers of the lines that were skipped.
    std::vector<std::size_t> skippedLines;
};

/// One line parsed as a call, or none when it is not a whole one.
[[nodiscard]] std::optional<nlohmann::ordered_json> ParseOutboxLine(std::string_view line);

/// Every whole call of the file; a missing file reads as empty.
[[nodiscard]] OutboxContents ReadOutbox(const std::filesystem::path& file);

/// The sequence number of the last whole call in the file (0 when there is none), found
/// from the end so a long outbox is not read in full.
[[nodiscard]] std::uint64_t LastSequence(const std::filesystem::path& file);

}  // namespace Zorvik::Brikolt::Services
