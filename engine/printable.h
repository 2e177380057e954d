#pragma once
// Text from files, keys or addresses made safe for one line of a terminal or a log: control
// characters escaped, and very long values cut.

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

/// Longest stretch of outside text one message quotes.
inline constexpr std::size_t kMaxQuotedText = 200;

/// `text` with control characters and backslashes escaped ("\n", "\x1b", "\\"), cut after
/// `limit` bytes with "..." appended.
[[nodiscard]] std::string Printable(std::string_view text, std::size_t limit = kMaxQuotedText);

/// `text` with its control characters escaped as Printable escapes them, backslashes and length
/// left alone: what every log and terminal line goes through, so text already made printable
/// passes unchanged.
[[nodiscard]] std::string OneLine(std::string_view text);

}  // namespace Engine
