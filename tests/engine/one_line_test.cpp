// Every log and terminal line stays one printable line, whatever text it quotes.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/printable.h"
#include "engine/terminal_lines.h"

namespace {

// The zero byte is added as a char, because a string built from a literal would end at it.
const std::string kHostile = std::string("bad\x1b[2J\nkey") + '\0' + "x\x07\r\t\x7f";

TEST(OneLine, LogLinesEscapeEveryControlCharacterAndLeaveEscapedTextAlone) {
    Engine::Log::Capture capture;
    Engine::Log::Write("key " + kHostile);
    // Printable has already doubled the backslash and written the newline as two characters. Write
    // must leave those backslashes alone, or the text would be escaped twice.
    Engine::Log::Write("already " + Engine::Printable("a\\b\n"));
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0], "key bad\\x1b[2J\\nkey\\x00x\\x07\\r\\t\\x7f");
    EXPECT_EQ(capture.Lines()[1], "already a\\\\b\\n") << "printable text is not escaped twice";
}

TEST(OneLine, TerminalLinesEndOnlyAtTheNewlineThatEndsAWrite) {
    std::ostringstream out;
    {
        // Takes over the stream's output until the end of this block, which then restores it.
        Engine::TerminalLines terminal(out);
        out << "brikolt: " << kHostile << '\n';
        // One write with two newlines: the inner one is escaped, the last one ends the line.
        out << "second: " << 42 << " " << std::string("a\nb\n");
        out << '\x1b' << '\n';
        terminal.WriteOwn("usage:\n  one\n  two\n");
    }
    EXPECT_EQ(out.str(), "brikolt: bad\\x1b[2J\\nkey\\x00x\\x07\\r\\t\\x7f\nsecond: 42 a\\nb\n\\x1b\nusage:\n  one\n  two\n");
    out << "\x07\n";
    EXPECT_EQ(out.str().substr(out.str().size() - 2), "\x07\n") << "the stream is its own again";
}

}  // namespace
