/*
 * Swaps the stream's buffer for a filter that rewrites each write through OneLine and forwards it
 * to the original buffer, which the destructor puts back. The stream must therefore outlive this
 * object.
 */
#include "engine/terminal_lines.h"

#include <string>

#include "engine/printable.h"

namespace Engine {

class TerminalLines::Filter : public std::streambuf {
public:
    explicit Filter(std::streambuf* out) : m_out(out) {}

protected:
    // No put area is ever set, so every single-character put lands here.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        const std::string text = ch == '\n' ? std::string(1, ch) : OneLine(std::string_view(&ch, 1));
        return m_out->sputn(text.data(), static_cast<std::streamsize>(text.size())) ==
                       static_cast<std::streamsize>(text.size())
                   ? c
                   : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n <= 0) return 0;
        const std::size_t size = static_cast<std::size_t>(n);
        // The last newline bypasses OneLine: of "a\nb\n", only "a\nb" goes through it.
        const bool endsLine = s[size - 1] == '\n';
        std::string text = OneLine(std::string_view(s, endsLine ? size - 1 : size));
        if (endsLine) text += '\n';
        m_out->sputn(text.data(), static_cast<std::streamsize>(text.size()));
        return n;
    }
    int sync() override { return m_out->pubsync(); }

private:
    std::streambuf* m_out;
};

// m_filter is built from m_raw, so m_raw must stay declared before it.
TerminalLines::TerminalLines(std::ostream& stream)
    : m_stream(stream), m_raw(stream.rdbuf()), m_filter(std::make_unique<Filter>(m_raw)) {
    m_stream.rdbuf(m_filter.get());
}

TerminalLines::~TerminalLines() {
    m_stream.flush();
    // Must happen before m_filter is destroyed, or the stream would keep a dangling buffer.
    m_stream.rdbuf(m_raw);
}

void TerminalLines::WriteOwn(std::string_view text) {
    // Keeps earlier output ahead of this text, which skips the filter.
    m_stream.flush();
    m_raw->sputn(text.data(), static_cast<std::streamsize>(text.size()));
    m_raw->pubsync();
}

}  // namespace Engine
