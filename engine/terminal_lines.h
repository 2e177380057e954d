#pragma once
// A stream held to the program's own lines while this lives: a control character in anything
// written to it (a key from a settings file, a path, a library's message) comes out escaped, so
// no message can move the cursor, clear the screen, ring or forge a line. A newline ends a line
// only as the last character of one write (`<< '\n'`, `<< "...\n"`); inside a write it is escaped.

#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace Engine {

class TerminalLines {
public:
    explicit TerminalLines(std::ostream& stream);
    ~TerminalLines();
    TerminalLines(const TerminalLines&) = delete;
    TerminalLines& operator=(const TerminalLines&) = delete;

    /// Writes the program's own text as it is (the usage, lines and all).
    void WriteOwn(std::string_view text);

private:
    class Filter;
    std::ostream& m_stream;
    std::streambuf* m_raw;
    std::unique_ptr<Filter> m_filter;
};

}  // namespace Engine
