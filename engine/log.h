#pragma once
// The engine's diagnostic log: one plain line per call, optionally tied to a scene object.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_id.h"

namespace Engine::Log {

/// Where lines go. The default sink writes "line\n" (or "line [object name]\n") to stderr.
using Sink = std::function<void(std::string_view line, ObjectId context)>;

/// Writes one line when the log is on; does nothing when it is off. For what went wrong.
void Write(std::string_view line, ObjectId context = {});
/// An ordinary event of a run (what loaded, which device was found): reaches stderr only while
/// verbose is on; a sink set by SetSink (and a Capture) gets it whenever the log is on.
void Info(std::string_view line, ObjectId context = {});

/// Lets Info lines through to stderr (off at start: a run's stderr holds only problems).
void SetVerbose(bool verbose);

/// Turns the whole log on or off (on at start).
void SetEnabled(bool enabled);
[[nodiscard]] bool IsEnabled();

/// Replaces the sink; an empty sink restores the default. Returns the previous sink.
Sink SetSink(Sink sink);

/// Lets the scene name the context object of a line (installed by the runtime).
void SetContextNamer(std::function<std::string(ObjectId)> namer);

/// Captures every line written while it lives (the switch still applies); for tests and tools.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    [[nodiscard]] const std::vector<std::string>& Lines() const { return m_lines; }
    [[nodiscard]] bool Contains(std::string_view fragment) const;

private:
    std::vector<std::string> m_lines;
    Sink m_previous;
};

}  // namespace Engine::Log
