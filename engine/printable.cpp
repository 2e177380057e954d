/*
 * Escapes bytes that would disturb a one-line message. Both public functions walk the text byte by
 * byte and share one test and one escaper, so a control byte comes out the same from either.
 */
#include "engine/printable.h"

namespace Engine {
namespace {

// Bytes from 0x80 up are not control bytes here, so UTF-8 text passes through.
bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

void AppendEscaped(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        default: {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
}

}  // namespace

std::string Printable(std::string_view text, std::size_t limit) {
    const bool cut = text.size() > limit;
    // Cut before escaping: `limit` counts input bytes, the result may be longer, and no escape is
    // split.
    if (cut) text = text.substr(0, limit);
    std::string out;
    out.reserve(text.size() + 3);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (IsControl(byte)) {
            AppendEscaped(out, byte);
        } else {
            out += c;
        }
    }
    if (cut) out += "...";
    return out;
}

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsControl(byte)) {
            AppendEscaped(out, byte);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Engine
